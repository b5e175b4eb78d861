#!/bin/bash
# Draws imgpric.jpg: red brush-like lettering «Приколы» / «Жми сюда!»
# on a grey ground, 164 x 157 px, and imgpric@2x.jpg at twice the size for
# HiDPI screens; given two other lines, the same picture in another language.
# Needs ImageMagick 6 (convert) and the DejaVu Sans Condensed Bold font.
# Usage: ./make-imgpric.sh [output.jpg [first line] [second line]]
#   (the 2x picture goes beside it, name@2x.jpg). The English picture:
#   ./make-imgpric.sh en/imgpric.jpg Jokes "Click here!"
# Not run by the build; the JPEG is committed.
set -euo pipefail

OUT=${1:-imgpric.jpg}
LINE1=${2:-Приколы}
LINE2=${3:-Жми сюда!}
FONT=DejaVu-Sans-Condensed-Bold
S=3                       # work at 3x, scale down at the end
W=$((164 * S)) H=$((157 * S))
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

RANDOM=1977               # fixed seed: same picture every run
# rnd MIN MAX: sets R to a random number between MIN and MAX.
# (Call it directly, not inside $(...): a subshell would not advance RANDOM.)
rnd() {
    local r=$RANDOM
    R=$(awk -v a="$1" -v b="$2" -v r="$r" 'BEGIN { printf "%.2f", a + (b - a) * r / 32767 }')
}

# word TEXT POINTSIZE BASEANGLE OUTFILE
# Each letter is drawn alone, thickened by a random amount, rotated and
# shifted a little, then the letters are glued together on a wavy baseline.
word() {
    local text=$1 size=$2 out=$4 x=0 i=0 args=() ch
    local n=${#text}
    for ((i = 0; i < n; i++)); do
        ch=${text:i:1}
        if [[ $ch == " " ]]; then x=$((x + size / 3)); continue; fi
        local sw ang sc dy
        rnd 0.5 5;     sw=$R
        rnd -11 11;    ang=$R
        rnd 95 106;    sc=$R
        rnd -0.06 0.06
        dy=$(awk -v i="$i" -v s="$size" -v j="$R" \
            'BEGIN { printf "%d", s * (0.10 * sin(i * 1.3) + j) }')
        convert -background none -fill '#FF0000' -stroke '#FF0000' \
            -strokewidth "$sw" -font "$FONT" -pointsize "$size" \
            label:"$ch" -resize "${sc}%" "$T/l$i.png"
        # keep full height (so the baseline stays put), trim only the sides
        local box lw lx lh
        box=$(convert "$T/l$i.png" -format '%@' info:)
        lw=${box%%x*}; lx=$(echo "$box" | cut -d+ -f2)
        lh=$(convert "$T/l$i.png" -format '%h' info:)
        convert "$T/l$i.png" -crop "${lw}x${lh}+${lx}+0" +repage \
            -background none -rotate "$ang" "$T/r$i.png"
        # rotation grows the picture: keep the letter's centre in place
        local rw rh
        rw=$(convert "$T/r$i.png" -format '%w' info:)
        rh=$(convert "$T/r$i.png" -format '%h' info:)
        args+=("$T/r$i.png" -geometry
            "+$((x + (lw - rw) / 2))+$((size / 4 + dy + (lh - rh) / 2))" -composite)
        x=$((x + lw + size / 30))
    done
    convert -size "$((x + size))x$((size * 2))" xc:none "${args[@]}" \
        -trim +repage "$T/w.png"
    # bend the whole word and tilt it
    convert "$T/w.png" -background none \
        -wave "$((size / 14))x$((size * 5))" -rotate "$3" \
        -trim +repage "$out"
}

word "$LINE1" 100 -9 "$T/word1.png"
word "$LINE2"  80  5 "$T/word2.png"

# fit each word into its half of the picture
convert "$T/word1.png" -resize "$((W - 14 * S))x$((H / 2 - 4 * S))" "$T/word1.png"
convert "$T/word2.png" -resize "$((W - 10 * S))x$((H / 2 - 8 * S))" "$T/word2.png"

# a quick brush swash under the first word, thick in the middle
TOP1=$((12 * S))
U=$((TOP1 + $(convert "$T/word1.png" -format '%h' info:) + 5 * S))
SWASH="M $((16 * S)),$((U + 4 * S))
       C $((50 * S)),$((U - 3 * S)) $((100 * S)),$((U + 3 * S)) $((148 * S)),$((U - 5 * S))
       C $((100 * S)),$((U + 7 * S)) $((50 * S)),$((U + 1 * S)) $((16 * S)),$((U + 4 * S)) Z"

# lettering layer
convert -size "${W}x${H}" xc:none \
    "$T/word1.png" -gravity north -geometry "-$((2 * S))+${TOP1}" -composite \
    "$T/word2.png" -gravity south -geometry "+$((3 * S))+$((16 * S))" -composite \
    -gravity northwest -fill '#FF0000' -stroke '#FF0000' -strokewidth $((2 * S)) \
    -draw "stroke-linejoin round" -draw "path '$SWASH'" \
    "$T/text.png"

# ragged brush edges: disturb the outline, then smooth and re-cut it
convert -seed 7 "$T/text.png" -alpha extract \
    -spread 2 -blur 0x1.8 -level 40%,60% "$T/mask.png"

# slightly uneven paint: red with darker streaks
convert -size "${W}x${H}" xc:'#E00000' \
    \( -seed 11 -size "${W}x${H}" plasma:'#FF0000-#A00000' -blur 0x6 -motion-blur 0x20+60 \) \
    -compose blend -define compose:args=45 -composite "$T/paint.png"

convert "$T/paint.png" "$T/mask.png" -alpha off -compose copy-opacity \
    -composite "$T/paint-text.png"

# grey ground, lettering on top, back to final size (and to twice that)
convert -size "${W}x${H}" xc:'#C0C0C0' "$T/paint-text.png" \
    -compose over -composite "$T/picture.png"
OUT2=${OUT%.jpg}@2x.jpg
for size in "164x157:$OUT" "328x314:$OUT2"; do
    convert "$T/picture.png" -resize "${size%%:*}!" \
        -strip -interlace none -sampling-factor 2x2 -quality 92 "jpeg:${size#*:}"
done

identify "$OUT2"
identify "$OUT"
