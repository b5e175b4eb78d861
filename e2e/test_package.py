"""The Debian package as a user meets it: built with CPack, installed into this machine with
apt-get, started as `kavex` the way its desktop entry starts it, and removed again.

Needs root (it installs a package) and skips without. Package tests on one machine take
turns through a lock file.
"""

import fcntl
import glob
import os
import shlex
import shutil
import struct
import subprocess
import tempfile
import unittest

import harness
from harness import texts, wait_for

APP_ID = "ru.kavex.Kavex"
DESKTOP_FILE = "/usr/share/applications/%s.desktop" % APP_ID
METAINFO = "/usr/share/metainfo/%s.metainfo.xml" % APP_ID
PROGRAM_DIR = "/usr/lib/kavex"
ICON_SIZES = [16, 32, 48, 64, 128, 256]
MENU = texts("frmMain")
# What the package must pull in on a clean machine beyond what dpkg-shlibdeps finds.
NEEDED = ["libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "qt6-qpa-plugins",
          "fonts-liberation2", "fonts-ebgaramond", "fonts-leckerli-one"]
# Loaded when present, done without when not: libX11 opens libXcursor (which needs
# libXrender) for cursor themes.
OPTIONAL = {"libxcursor1", "libxrender1"}
# Splash and menu, in pixels (twips / 15; the splash with its 3-pixel border on each side).
SPLASH_SIZE = (498, 289)
MENU_SIZE = (490, 453)

APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]


def installed(package):
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                            capture_output=True, text=True)
    return status.stdout == "install ok installed"


def owner(path):
    """The package that installed a file, or None. With /usr merged, dpkg may know a
    library by its /lib name."""
    for candidate in [path] + ([path[4:]] if path.startswith("/usr/") else []):
        found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        if found.returncode == 0:
            line = found.stdout.splitlines()[0]
            if not line.startswith("diversion by"):
                return line.split(":")[0].split(",")[0].strip()
    return None


def essential(package):
    """Whether every Debian system has the package."""
    return subprocess.run(["dpkg-query", "-W", "-f=${Essential}", package],
                          capture_output=True, text=True).stdout == "yes"


def dependency_closure(package):
    """Every package that installing this one brings in, itself included."""
    out = subprocess.run(["apt-cache", "depends", "--recurse", "--installed", "--no-recommends",
                          "--no-suggests", "--no-conflicts", "--no-breaks", "--no-replaces",
                          "--no-enhances", package],
                         capture_output=True, text=True, check=True).stdout
    return {line.strip().split(":")[0] for line in out.splitlines()
            if line and not line[0].isspace() and not line.startswith("<")}


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if os.geteuid() != 0:
            raise unittest.SkipTest("installing the package needs root")
        build = os.environ.get("KAVEX_BUILD_DIR")
        if not build or not os.path.exists(os.path.join(build, "CPackConfig.cmake")):
            raise AssertionError("KAVEX_BUILD_DIR names no configured build directory")
        for tool in ["cpack", "dpkg-shlibdeps", "desktop-file-validate", "appstreamcli"]:
            if not shutil.which(tool):
                raise AssertionError("%s is not installed" % tool)

        lock_dir = "/run/lock" if os.path.isdir("/run/lock") else tempfile.gettempdir()
        cls.lock = open(os.path.join(lock_dir, "kavex-package-test.lock"), "w")
        cls.addClassCleanup(cls.lock.close)
        fcntl.flock(cls.lock, fcntl.LOCK_EX)
        cls.work = tempfile.mkdtemp(prefix="kavex-deb-")
        cls.addClassCleanup(shutil.rmtree, cls.work, True)

        subprocess.run(["cpack", "-G", "DEB", "--config",
                        os.path.join(build, "CPackConfig.cmake"), "-B", cls.work],
                       check=True, capture_output=True, timeout=300)
        debs = glob.glob(os.path.join(cls.work, "kavex_*.deb"))
        if len(debs) != 1:
            raise AssertionError("cpack made %s" % debs)
        cls.deb = debs[0]

        was_installed = installed("kavex")
        # --reinstall: a kavex of the same version may be there already.
        subprocess.run(APT + ["install", "--reinstall", cls.deb], env=APT_ENV, check=True,
                       capture_output=True, timeout=600)
        if not was_installed:
            cls.addClassCleanup(cls.remove)

    @classmethod
    def remove(cls):
        subprocess.run(APT + ["remove", "kavex"], env=APT_ENV, check=True,
                       capture_output=True, timeout=600)
        assert not installed("kavex")
        assert not os.path.lexists("/usr/bin/kavex")

    def test_depends_on_what_it_needs(self):
        depends = subprocess.run(["dpkg-query", "-W", "-f=${Depends}", "kavex"],
                                 capture_output=True, text=True, check=True).stdout
        print("Depends:", depends)
        names = {item.split()[0] for item in depends.split(", ")}
        self.assertEqual([p for p in NEEDED if p not in names], [])

    def test_files_where_the_system_expects_them(self):
        self.assertTrue(os.path.islink("/usr/bin/kavex"))
        self.assertEqual(os.readlink("/usr/bin/kavex"), "../lib/kavex/kavex")
        self.assertEqual(os.path.realpath("/usr/bin/kavex"), PROGRAM_DIR + "/kavex")
        self.assertTrue(os.access(PROGRAM_DIR + "/kavex", os.X_OK))
        with open(PROGRAM_DIR + "/TIPOFDAY.TXT", "rb") as installed_tips, \
                open(os.path.join(harness.CONTENT, "TIPOFDAY.TXT"), "rb") as sample:
            self.assertEqual(installed_tips.read(), sample.read())
        self.assertEqual(owner("/usr/bin/kavex"), "kavex")

        for size in ICON_SIZES:
            path = "/usr/share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID)
            with open(path, "rb") as png:
                header = png.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n", path)
            self.assertEqual(struct.unpack(">II", header[16:24]), (size, size), path)
        self.assertTrue(os.path.exists(
            "/usr/share/icons/hicolor/scalable/apps/%s.svg" % APP_ID))

        for check in [["desktop-file-validate", DESKTOP_FILE],
                      ["appstreamcli", "validate", "--no-net", METAINFO]]:
            result = subprocess.run(check, capture_output=True, text=True)
            print(" ".join(check) + ":", (result.stdout + result.stderr).strip() or "no remarks")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_starts_from_the_desktop_entry(self):
        exec_line = None
        with open(DESKTOP_FILE, encoding="utf-8") as entry:
            for line in entry:
                if line.startswith("Exec="):
                    exec_line = line[len("Exec="):].strip()
        argv = [word for word in shlex.split(exec_line) if not word.startswith("%")]
        self.assertEqual(shutil.which(argv[0]), "/usr/bin/kavex")

        desktop = harness.Desktop().start()
        self.addCleanup(desktop.stop)
        process = desktop.launch(argv)
        self.addCleanup(desktop.end, process)

        def shown(size):
            return [w for w in desktop.windows(process.pid)
                    if (w["width"], w["height"]) == size]

        # First the splash, on its own, with something painted on it ...
        splash = wait_for("the splash", lambda: shown(SPLASH_SIZE), timeout=harness.TIMEOUT)
        self.assertGreater(desktop.colours(splash[0]["id"]), 8)
        # ... then the menu in its place.
        menu = wait_for("the menu", lambda: shown(MENU_SIZE), timeout=harness.TIMEOUT)
        self.assertEqual(menu[0]["name"], MENU["caption"])
        wait_for("the splash to go", lambda: not shown(SPLASH_SIZE), timeout=5)
        self.assertGreater(desktop.colours(menu[0]["id"]), 8)
        self.assertEqual(os.readlink("/proc/%d/exe" % process.pid), PROGRAM_DIR + "/kavex")

        # Started through the link, the program still finds its jokes beside itself.
        import a11y  # only now: it connects to the desktop's bus

        app = a11y.application(process.pid)
        menu_window = a11y.window(app, MENU["caption"])
        a11y.do(a11y.control(menu_window, "push button", MENU["imgpric"]), "Press")
        pric = texts("frmpric")
        viewer = a11y.window(app, pric["caption"])
        joke = a11y.control(viewer, "label", pric["accessible"]["lblTipText"])
        self.assertIn(joke.description, harness.jokes("/usr/bin/kavex"))

        # Whatever the running program loaded comes from a package that installing
        # kavex brings in: a clean machine has it too.
        needed = dependency_closure("kavex")
        loaded = set()
        with open("/proc/%d/maps" % process.pid) as maps:
            for line in maps:
                fields = line.split(None, 5)
                if len(fields) == 6 and fields[5].startswith("/"):
                    loaded.add(fields[5].strip())
        owners = {path: owner(path) for path in sorted(loaded)}
        print("loaded from packages:", sorted({p for p in owners.values() if p}))
        strays = {path: package for path, package in owners.items()
                  if package and package not in needed | OPTIONAL and not essential(package)}
        self.maxDiff = None
        self.assertEqual(strays, {})
        self.assertTrue(any(package == "fonts-liberation2" for package in owners.values()),
                        "no Liberation font was loaded")


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("SKIPPED: installing the Debian package needs root")
        raise SystemExit(77)  # CTest's "skipped"
    unittest.main()
