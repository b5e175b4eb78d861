"""The Debian package as a packager, a software centre and a user meet it: built from a copy
of the source tree with dpkg-buildpackage (as the README says), checked by lintian and the
AppStream validator, installed into this machine with apt-get, started as `kavex` the way its
desktop entry starts it, its jokes edited and reinstalled, and removed and purged again.

Needs root (it installs a package) and skips without. Package tests on one machine take
turns through a lock file.
"""

import fcntl
import glob
import io
import os
import re
import shlex
import shutil
import struct
import subprocess
import tarfile
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

import harness
from harness import texts, wait_for

APP_ID = "ru.kavex.kavex"
DESKTOP_FILE = "/usr/share/applications/%s.desktop" % APP_ID
METAINFO = "/usr/share/metainfo/%s.metainfo.xml" % APP_ID
PROGRAM_DIR = "/usr/lib/kavex"
SYSTEM_JOKES = "/etc/kavex/TIPOFDAY.TXT"
ENGLISH_JOKES = "/etc/kavex/en/TIPOFDAY.TXT"
ICON_SIZES = [16, 32, 48, 64, 128, 256]
MENU = texts("frmMain")
VIEWER = texts("frmpric")
# What the package must pull in on a clean machine beyond the libraries the program links
# (those debhelper names, by each release's own names): Qt's platform plugins and the fonts.
# Liberation 2 is fonts-liberation from Debian 13 on, fonts-liberation2 before.
NEEDED = ["qt6-qpa-plugins", "fonts-liberation", "fonts-liberation2", "fonts-ebgaramond",
          "fonts-leckerli-one"]
# Loaded when present, done without when not: libX11 opens libXcursor (which needs
# libXrender) for cursor themes.
OPTIONAL = {"libxcursor1", "libxrender1"}
# Splash and menu, in pixels (twips / 15; the splash with its 3-pixel border on each side).
SPLASH_SIZE = (498, 289)
MENU_SIZE = (490, 453)

APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]
# What the package build must not copy: builds, and what an earlier package build left.
NOT_SOURCE = re.compile(r"^(\.git|\.cache|build|build-.*|obj-.*)$")


def apt(*args):
    # No terminal: should dpkg ever ask about a conffile, the test fails instead of waiting.
    subprocess.run(APT + list(args), env=APT_ENV, check=True, capture_output=True,
                   stdin=subprocess.DEVNULL, timeout=600)


def query(fmt, package="kavex"):
    return subprocess.run(["dpkg-query", "-W", "-f=" + fmt, package],
                          capture_output=True, text=True).stdout


def installed(package):
    return query("${Status}", package) == "install ok installed"


def owner(path):
    """The package that installed a file, or None. With /usr merged, dpkg may know a
    library by its /lib name (Debian 12) or its /usr/lib name (Debian 13)."""
    other = path[4:] if path.startswith("/usr/") else "/usr" + path
    for candidate in [path, other]:
        found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        if found.returncode == 0:
            line = found.stdout.splitlines()[0]
            if not line.startswith("diversion by"):
                return line.split(":")[0].split(",")[0].strip()
    return None


def other_owners(path):
    """The packages other than kavex that dpkg says own a path."""
    found = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    owners = set()
    for line in found.stdout.splitlines():
        if not line.startswith("diversion by") and line.endswith(": " + path):
            owners |= {name.strip() for name in line[:-len(": " + path)].split(",")}
    return owners - {"kavex"}


def essential(package):
    """Whether every Debian system has the package."""
    return query("${Essential}", package) == "yes"


def dependency_closure(package):
    """Every package that installing this one brings in, itself included."""
    out = subprocess.run(["apt-cache", "depends", "--recurse", "--installed", "--no-recommends",
                          "--no-suggests", "--no-conflicts", "--no-breaks", "--no-replaces",
                          "--no-enhances", package],
                         capture_output=True, text=True, check=True).stdout
    return {line.strip().split(":")[0] for line in out.splitlines()
            if line and not line[0].isspace() and not line.startswith("<")}


def package_file(deb, path):
    """One file's bytes from the package, or None."""
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True,
                          check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        try:
            return tar.extractfile("." + path).read()
        except KeyError:
            return None


def jokes_file(*lines):
    """A jokes file as a Windows editor writes one: Windows-1251, CR LF."""
    return b"".join(line.encode("cp1251") + b"\r\n" for line in lines)


class Package:
    """What the whole module shares: the built package, installed, and a private desktop."""

    deb = None
    desktop = None
    was_installed = False


def setUpModule():
    if os.geteuid() != 0:
        raise unittest.SkipTest("installing the package needs root")
    for tool in ["dpkg-buildpackage", "dh", "lintian", "man", "desktop-file-validate",
                 "appstreamcli", "readelf", "cmake"]:
        if not shutil.which(tool):
            raise AssertionError("%s is not installed" % tool)

    lock_dir = "/run/lock" if os.path.isdir("/run/lock") else tempfile.gettempdir()
    lock = open(os.path.join(lock_dir, "kavex-package-test.lock"), "w")
    unittest.addModuleCleanup(lock.close)
    fcntl.flock(lock, fcntl.LOCK_EX)
    work = tempfile.mkdtemp(prefix="kavex-deb-")
    unittest.addModuleCleanup(shutil.rmtree, work, True)

    # dpkg-buildpackage writes into the tree and puts the packages beside it: a copy.
    source = os.path.join(work, "kavex")
    shutil.copytree(harness.SOURCE, source, symlinks=True, ignore=lambda where, names: [
        name for name in names if where == harness.SOURCE and NOT_SOURCE.match(name)])
    # Built as the README says: no home page given.
    env = {name: value for name, value in os.environ.items()
           if name not in ("KAVEX_HOMEPAGE", "KAVEX_SCREENSHOTS")}
    env["DEB_BUILD_OPTIONS"] = "parallel=%d" % (os.cpu_count() or 1)
    started = time.monotonic()
    build = subprocess.run(["dpkg-buildpackage", "-b", "-us", "-uc"], cwd=source, env=env,
                           capture_output=True, text=True, timeout=1200)
    if build.returncode != 0:
        raise AssertionError("dpkg-buildpackage failed:\n" + build.stdout[-6000:]
                             + build.stderr[-3000:])
    print("dpkg-buildpackage: %.1f s" % (time.monotonic() - started))
    debs = glob.glob(os.path.join(work, "kavex_*_*.deb"))
    if len(debs) != 1:
        raise AssertionError("dpkg-buildpackage made %s" % debs)
    Package.deb = debs[0]

    # This machine's kavex, and its administrator's jokes, are as they were afterwards.
    # (Cleanups run last first: the package is back before the jokes are.)
    Package.was_installed = installed("kavex")
    if os.path.isfile(SYSTEM_JOKES):
        with open(SYSTEM_JOKES, "rb") as kept:
            unittest.addModuleCleanup(write_system_jokes, kept.read())
    unittest.addModuleCleanup(restore_or_purge)
    # --reinstall: a kavex of the same version may be there already.
    apt("install", "--reinstall", Package.deb)

    Package.desktop = harness.Desktop().start()
    unittest.addModuleCleanup(Package.desktop.stop)
    global a11y
    import a11y  # only now: it connects to the desktop's bus


def restore_or_purge():
    if Package.was_installed and not installed("kavex"):
        apt("install", Package.deb)
    elif not Package.was_installed and query("${Status}") not in ("",
                                                                "unknown ok not-installed"):
        apt("purge", "kavex")


def write_system_jokes(data):
    if installed("kavex"):
        with open(SYSTEM_JOKES, "wb") as jokes:
            jokes.write(data)


class DebianPackage(unittest.TestCase):
    """The package as built and installed. (Removal, below, runs after these.)"""

    deb = property(lambda self: Package.deb)
    desktop = property(lambda self: Package.desktop)

    def launch(self, argv=("/usr/bin/kavex",)):
        process = self.desktop.launch(list(argv))
        self.addCleanup(self.desktop.end, process)
        return process

    def joke_shown(self):
        """Starts the installed program, opens the jokes viewer from the menu and returns
        the joke it shows; the program is ended again."""
        process = self.desktop.launch(["/usr/bin/kavex"])
        try:
            app = a11y.application(process.pid)
            menu = a11y.window(app, MENU["caption"])
            a11y.do(a11y.control(menu, a11y.PUSH_BUTTON, MENU["imgpric"]), "Press")
            viewer = a11y.window(app, VIEWER["caption"])
            label = a11y.control(viewer, a11y.LABEL, VIEWER["accessible"]["lblTipText"])
            return wait_for("a joke", lambda: label.description)
        finally:
            self.desktop.end(process)

    def test_lintian_passes(self):
        started = time.monotonic()
        # Lintian 2.122 (Debian 13) also runs the AppStream validator, and fails on its
        # warning that there is no home page (Kavex has none). The metainfo is validated
        # in test_metainfo_and_control_file, where only the remarks that are no fault pass.
        # (Lintian 2.116, Debian 12, has no such tag and refuses to suppress one it lacks.)
        tag = "appstream-metadata-validation-failed"
        known = subprocess.run(["lintian-explain-tags", tag], capture_output=True).returncode == 0
        result = subprocess.run(["lintian", "--display-info", "--display-experimental",
                                 "--pedantic", "--show-overrides"]
                                + (["--suppress-tags", tag] if known else [])
                                + ["--fail-on", "error,warning,info", self.deb],
                                capture_output=True, text=True, timeout=600)
        print("lintian (%.1f s): %s" % (time.monotonic() - started,
                                         result.stdout.strip() or "no tags"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # Info tags fail above unless overridden; every override says why, on the line
        # before it.
        overrides = package_file(self.deb, "/usr/share/lintian/overrides/kavex")
        lines = overrides.decode().splitlines() if overrides else []
        for number, line in enumerate(lines):
            if line.strip() and not line.startswith("#"):
                reason = lines[number - 1] if number else ""
                self.assertRegex(reason, r"^#\s*\S", "override without a reason: " + line)

    def test_metainfo_and_control_file(self):
        # Pedantic and offline, with no remark but the two the build's own check explains.
        check = ["cmake", "-DKAVEX_METAINFO_OUT=" + METAINFO, "-DKAVEX_HOMEPAGE=",
                 "-DKAVEX_APPSTREAMCLI=" + shutil.which("appstreamcli"),
                 "-P", os.path.join(harness.SOURCE, "packaging", "metainfo.cmake")]
        result = subprocess.run(check, capture_output=True, text=True)
        said = (result.stdout + result.stderr).strip()
        print("appstreamcli validate --pedantic --no-net:", said)
        self.assertEqual(result.returncode, 0, said)

        # Built without a home page: no address that leads nowhere, here or in the control
        # file.
        metainfo = ElementTree.parse(METAINFO).getroot()
        self.assertEqual(metainfo.findtext("id"), APP_ID)
        self.assertIsNone(metainfo.find("url"))
        self.assertIsNone(metainfo.find("screenshots"))
        fields = subprocess.run(["dpkg-deb", "--field", self.deb], capture_output=True,
                                text=True, check=True).stdout
        self.assertNotRegex(fields, r"(?m)^Homepage:")
        # Its developer, as software centres show it, is the package's maintainer.
        maintainer = re.search(r"(?m)^Maintainer: (.+?) <", fields)
        self.assertIsNotNone(maintainer, fields)
        self.assertEqual(metainfo.findtext("developer/name"), maintainer.group(1))
        # The release the metainfo announces is the one packaged.
        self.assertIn("\nVersion: %s\n" % metainfo.find("releases/release").get("version"),
                      fields)
        ratings = {a.get("id"): a.text for a in metainfo.findall("content_rating/*")}
        self.assertEqual(ratings.get("sex-themes"), "moderate")

    def test_manual_pages_render(self):
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        env.pop("LANGUAGE", None)
        for language, expected in [(None, ["NAME", "kavex - light-hearted", "ENVIRONMENT"]),
                                   ("ru", ["ИМЯ", "ФАЙЛ ШУТОК", "ОКРУЖЕНИЕ"])]:
            argv = ["man", "--warnings", "-P", "cat"] + (["-L", language] if language else [])
            page = subprocess.run(argv + ["kavex"], env=env, capture_output=True, text=True,
                                  timeout=60)
            self.assertEqual((page.returncode, page.stderr), (0, ""), argv)
            for text in expected + ["/etc/kavex/TIPOFDAY.TXT",
                                    "~/.local/share/kavex/TIPOFDAY.TXT", "XDG_DATA_HOME",
                                    "Show Tips at Startup"]:
                self.assertIn(text, page.stdout, argv)

    def test_hardened_as_debian_builds(self):
        # What lintian does not look at: the stack protector (and, to be sure, the rest).
        def readelf(*options):
            return subprocess.run(["readelf", "--wide"] + list(options)
                                  + [PROGRAM_DIR + "/kavex"], capture_output=True, text=True,
                                  check=True).stdout

        self.assertRegex(readelf("--file-header"), r"Type:\s+DYN ")  # PIE
        self.assertIn("GNU_RELRO", readelf("--program-headers"))
        self.assertRegex(readelf("--dynamic"), r"\(FLAGS_1\).*\bNOW\b.*\bPIE\b")
        self.assertIn("__stack_chk_fail", readelf("--dyn-syms"))
        self.assertNotRegex(readelf("--section-headers"), r"\] \.comment ")

    def test_depends_on_what_it_needs(self):
        depends = query("${Depends}")
        print("Depends:", depends)
        names = {choice.split()[0] for item in depends.split(", ") for choice in item.split("|")}
        self.assertEqual([p for p in NEEDED if p not in names], [])
        # Each library the program links, by the name of the package this machine has it
        # from: the release's own name (libqt6core6 on Debian 12, libqt6core6t64 on 13).
        program = PROGRAM_DIR + "/kavex"
        dynamic = subprocess.run(["readelf", "--wide", "--dynamic", program],
                                 capture_output=True, text=True, check=True).stdout
        linked = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", dynamic)
        self.assertIn("libQt6Core.so.6", linked)
        found = dict(re.findall(r"^\s*(\S+) => (/\S+)", subprocess.run(
            ["ldd", program], capture_output=True, text=True, check=True).stdout, re.M))
        owners = {library: owner(found[library]) if library in found else None
                  for library in linked}
        self.assertEqual({library: package for library, package in owners.items()
                          if package not in names}, {})

    def test_files_where_the_system_expects_them(self):
        self.assertTrue(os.path.islink("/usr/bin/kavex"))
        self.assertEqual(os.readlink("/usr/bin/kavex"), "../lib/kavex/kavex")
        self.assertEqual(os.path.realpath("/usr/bin/kavex"), PROGRAM_DIR + "/kavex")
        self.assertTrue(os.access(PROGRAM_DIR + "/kavex", os.X_OK))
        self.assertEqual(owner("/usr/bin/kavex"), "kavex")
        # The jokes: configuration, linked from beside the program.
        self.assertEqual(os.readlink(PROGRAM_DIR + "/TIPOFDAY.TXT"), SYSTEM_JOKES)
        # The English sample the same way, in a folder of its language.
        self.assertEqual(os.readlink(PROGRAM_DIR + "/en/TIPOFDAY.TXT"), ENGLISH_JOKES)
        self.assertEqual(sorted(line.split()[0] for line in query("${Conffiles}").splitlines()
                                if line.strip()), sorted([SYSTEM_JOKES, ENGLISH_JOKES]))
        for installed_as, sample in [(SYSTEM_JOKES, "TIPOFDAY.TXT"),
                                     (ENGLISH_JOKES, "en/TIPOFDAY.TXT")]:
            with open(os.path.join(harness.CONTENT, sample), "rb") as f:
                self.assertEqual(package_file(self.deb, installed_as), f.read())

        for size in ICON_SIZES:
            path = "/usr/share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID)
            with open(path, "rb") as png:
                header = png.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n", path)
            self.assertEqual(struct.unpack(">II", header[16:24]), (size, size), path)
        self.assertTrue(os.path.exists(
            "/usr/share/icons/hicolor/scalable/apps/%s.svg" % APP_ID))

        check = ["desktop-file-validate", DESKTOP_FILE]
        result = subprocess.run(check, capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_starts_from_the_desktop_entry(self):
        exec_line = None
        with open(DESKTOP_FILE, encoding="utf-8") as entry:
            for line in entry:
                if line.startswith("Exec="):
                    exec_line = line[len("Exec="):].strip()
        argv = [word for word in shlex.split(exec_line) if not word.startswith("%")]
        self.assertEqual(shutil.which(argv[0]), "/usr/bin/kavex")

        desktop = self.desktop
        process = self.launch(argv)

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
        app = a11y.application(process.pid)
        menu_window = a11y.window(app, MENU["caption"])
        a11y.do(a11y.control(menu_window, a11y.PUSH_BUTTON, MENU["imgpric"]), "Press")
        viewer = a11y.window(app, VIEWER["caption"])
        joke = a11y.control(viewer, a11y.LABEL, VIEWER["accessible"]["lblTipText"])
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
        self.assertTrue(any(os.path.basename(path).startswith("LiberationSans-")
                            and owners[path] in needed for path in owners),
                        "no Liberation font was loaded")

    def test_edited_jokes_survive_a_reinstall_and_a_users_own_come_first(self):
        with open(SYSTEM_JOKES, "rb") as original:
            self.addCleanup(write_system_jokes, original.read())
        edited = "Шутку правил администратор, и переустановка её не тронула."
        with open(SYSTEM_JOKES, "wb") as jokes:
            jokes.write(jokes_file(edited))
        apt("install", "--reinstall", self.deb)
        with open(SYSTEM_JOKES, "rb") as jokes:
            self.assertEqual(jokes.read(), jokes_file(edited))
        self.assertEqual(self.joke_shown(), edited)

        # A user's own file, in UTF-8 this time, is read instead.
        own = os.path.join(self.desktop.home, ".local", "share", "kavex", "TIPOFDAY.TXT")
        os.makedirs(os.path.dirname(own))
        self.addCleanup(shutil.rmtree, os.path.join(self.desktop.home, ".local"), True)
        mine = "Моя собственная шутка — в моём домашнем каталоге."
        with open(own, "wb") as jokes:
            jokes.write(b"\xef\xbb\xbf" + mine.encode() + b"\r\n")
        self.assertEqual(self.joke_shown(), mine)

class Removal(unittest.TestCase):
    """Taking the package away again: after DebianPackage, as unittest runs test classes in
    the order of their names."""

    def test_remove_and_purge_leave_nothing_behind(self):
        listed = [path for path in subprocess.run(["dpkg", "-L", "kavex"], capture_output=True,
                                                  text=True, check=True).stdout.splitlines()
                  if path not in ("", "/.")]
        conffiles = [line.split()[0] for line in query("${Conffiles}").splitlines()
                     if line.strip()]
        self.assertIn(SYSTEM_JOKES, listed)

        def left():
            # A directory another package also uses stays, of course.
            return [path for path in listed if os.path.lexists(path) and not (
                os.path.isdir(path) and not os.path.islink(path) and other_owners(path))]

        apt("remove", "kavex")
        self.assertEqual(query("${Status}"), "deinstall ok config-files")
        self.assertEqual(sorted(left()), sorted(["/etc/kavex", "/etc/kavex/en"] + conffiles))
        apt("purge", "kavex")
        self.assertEqual(left(), [])


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("SKIPPED: installing the Debian package needs root")
        raise SystemExit(77)  # CTest's "skipped"
    unittest.main()
