#!/usr/bin/env bash
# assetgen: makes one sound of the pack from its manifest row. Voice prompts are spoken by espeak-ng from
# their text; effects and loops are synthesised with sox; the result is encoded as AAC (.m4a) or MP3 (.mp3)
# by ffmpeg, as the file name says. Loops are made a little longer than their length and the overhang is
# folded or cross-faded back onto the start, so they repeat without a click.
#
#   make_sound.sh ESPEAK SOX FFMPEG ROWFILE OUT
set -euo pipefail

if [ $# -ne 5 ]; then
    echo "usage: make_sound.sh ESPEAK SOX FFMPEG ROWFILE OUT" >&2
    exit 2
fi
ESPEAK=$1 SOX=$2 FFMPEG=$3 ROWFILE=$4 OUT=$5

row=$(grep -v $'^name\tkind' "$ROWFILE" | head -n 1)
# cut keeps empty columns (read with a tab IFS would merge them)
name=$(cut -f1 <<<"$row")
kind=$(cut -f2 <<<"$row")
recipe=$(cut -f6 <<<"$row")
params=$(cut -f7 <<<"$row")
if [ "$kind" != "sound" ]; then
    echo "make_sound: \"$name\" is not a sound" >&2
    exit 1
fi
param() { # param KEY DEFAULT
    local v
    v=$(tr ';' '\n' <<<"$params" | sed -n "s/^$1=//p" | head -n 1)
    echo "${v:-$2}"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RATE=48000
S() { "$SOX" -V1 "$@"; }
# Plain synthesis into a mono file at the pack's rate.
syn() { # syn OUT.wav ARGS...
    local out=$1
    shift
    S -n -r $RATE -c 1 -b 16 "$out" "$@"
}

# loopify MODE IN L OUT: L whole seconds; IN is L + 1 s long. fold adds the overhang (tails of events) onto
# the start; xfade cross-fades it in with an equal-power fade (for steady noise).
loopify() {
    local mode=$1 in=$2 len=$3 out=$4
    S "$in" "$work/_la.wav" trim 0 "$len"
    S "$in" "$work/_lb.wav" trim "$len" 1
    if [ "$mode" = xfade ]; then
        S "$work/_la.wav" "$work/_la2.wav" fade q 1 0 0
        S "$work/_lb.wav" "$work/_lb2.wav" fade q 0 1 1 pad 0 "$((len - 1))"
    else
        cp "$work/_la.wav" "$work/_la2.wav"
        S "$work/_lb.wav" "$work/_lb2.wav" pad 0 "$((len - 1))"
    fi
    S -m -v 1 "$work/_la2.wav" -v 1 "$work/_lb2.wav" "$out" trim 0 "$len"
}

# events BASE.wav LEN OUT TIME... : places BASE at each time over silence of LEN + 1 seconds.
events() {
    local base=$1 len=$2 out=$3
    shift 3
    syn "$out" trim 0 "$((len + 1))"
    local t
    for t in "$@"; do
        S "$base" "$work/ev.wav" pad "$t"
        S -m "$out" "$work/ev.wav" "$work/mixed.wav" trim 0 "$((len + 1))"
        mv "$work/mixed.wav" "$out"
    done
}

wav="$work/out.wav"
loop=$(param loop 0)
L=$loop
case "$recipe" in
voice)
    text=$(param text "$name")
    # A bright, slow, friendly voice.
    "$ESPEAK" -v en-us+f4 -s 125 -p 72 -a 170 -g 4 -w "$work/v.wav" "$text"
    S "$work/v.wav" -r $RATE "$wav" highpass 120 treble 3 norm -1 pad 0.05 0.2
    ;;
click) syn "$wav" synth 0.05 sine 1500 synth 0.05 sine amod 40 fade 0 0.05 0.045 norm -3 ;;
pop)
    if [ "$(param pitch low)" = high ]; then f="700-1700"; else f="350-900"; fi
    syn "$wav" synth 0.14 sine "$f" fade 0.005 0.14 0.1 norm -3
    ;;
blip) syn "$work/1.wav" synth 0.06 sine 880 fade 0 0.06 0.02
    syn "$work/2.wav" synth 0.09 sine 1320 fade 0 0.09 0.06
    S "$work/1.wav" "$work/2.wav" "$wav" norm -3 ;;
tear) syn "$wav" synth 0.45 whitenoise highpass 1800 tremolo 35 90 fade 0.01 0.45 0.2 norm -4 ;;
dig) syn "$work/1.wav" synth 0.18 brownnoise lowpass 900 fade 0.005 0.18 0.12
    syn "$work/2.wav" synth 0.22 brownnoise lowpass 700 fade 0.005 0.22 0.15
    S "$work/1.wav" "$work/2.wav" "$wav" norm -3 ;;
clunk) syn "$work/1.wav" synth 0.35 sine 110-45 fade 0 0.35 0.3
    syn "$work/2.wav" synth 0.35 brownnoise lowpass 400 fade 0 0.35 0.32
    S -m "$work/1.wav" "$work/2.wav" "$wav" norm -3 ;;
whoosh) syn "$work/1.wav" synth 0.5 pinknoise bandpass 1200 2q fade t 0.25 0.5 0.25
    syn "$work/2.wav" synth 0.12 sine 500-1000 fade 0 0.12 0.08
    S "$work/1.wav" "$work/2.wav" "$wav" norm -3 ;;
sparkle) syn "$wav" synth 0.09 sine 1047 : synth 0.09 sine 1319 : synth 0.09 sine 1568 : synth 0.5 sine 2093 \
        fade 0 0.5 0.45
    S "$wav" "$work/r.wav" reverb 40 norm -3
    mv "$work/r.wav" "$wav" ;;
squelch)
    if [ "$(param pitch low)" = high ]; then f="900-250"; else f="500-120"; fi
    syn "$work/1.wav" synth 0.25 sine "$f" tremolo 25 60 fade 0 0.25 0.15
    syn "$work/2.wav" synth 0.25 pinknoise lowpass 1500 fade 0 0.25 0.22
    S -m -v 1 "$work/1.wav" -v 0.4 "$work/2.wav" "$wav" norm -3 ;;
squish) syn "$work/1.wav" synth 0.2 sine 700-200 fade 0 0.2 0.12
    syn "$work/2.wav" synth 0.12 whitenoise lowpass 2500 fade 0 0.12 0.1
    S -m "$work/1.wav" "$work/2.wav" "$wav" norm -3 ;;
chirp) syn "$work/c.wav" synth 0.07 sine 2600-4200 fade 0 0.07 0.03
    syn "$work/g.wav" trim 0 0.06
    S "$work/c.wav" "$work/g.wav" "$work/c.wav" "$work/g.wav" "$work/c.wav" "$wav" norm -4 ;;
ding) syn "$work/1.wav" synth 0.9 sine 1568 fade 0 0.9 0.85
    syn "$work/2.wav" synth 0.9 sine 2349 fade 0 0.9 0.7
    S -m "$work/1.wav" -v 0.5 "$work/2.wav" "$wav" norm -3 ;;
jingle) syn "$wav" synth 0.18 pluck C5 : synth 0.18 pluck E5 : synth 0.18 pluck G5 : synth 0.6 pluck C6 \
        fade 0 0.6 0.5
    S "$wav" "$work/r.wav" reverb 30 norm -3
    mv "$work/r.wav" "$wav" ;;
boing) syn "$wav" synth 0.4 sine 180-520 tremolo 12 40 fade 0 0.4 0.25 norm -3 ;;
firework) syn "$work/1.wav" synth 0.6 sine 700-2200 fade 0 0.6 0.1 vol 0.5
    syn "$work/2.wav" synth 0.05 whitenoise fade 0 0.05 0.04
    events "$work/2.wav" 1 "$work/crack.wav" 0.05 0.13 0.2 0.31 0.38 0.5 0.62 0.7
    S "$work/1.wav" "$work/crack.wav" "$wav" reverb 30 norm -3 ;;
music)
    # A plucked tune over a soft bass, 120 beats a minute, 16 bars of four; the reverb tail folds onto the start.
    mel="E5 G5 A5 G5 E5 D5 C5 D5 E5 G5 A5 C6 A5 G5 E5 G5 A5 C6 D6 C6 A5 G5 E5 G5 D5 E5 G5 E5 D5 C5 D5 C5"
    args=()
    for n in $mel $mel; do args+=(synth 0.5 pluck "$n" fade 0.004 0.5 0.3 :); done
    unset 'args[${#args[@]}-1]'
    syn "$work/mel.wav" "${args[@]}"
    bass="C3 A2 F2 G2 C3 A2 F2 G2"
    args=()
    for n in $bass $bass; do args+=(synth 2 sine "$n" fade 0.02 2 0.6 :); done
    unset 'args[${#args[@]}-1]'
    syn "$work/bass.wav" "${args[@]}"
    syn "$work/pad.wav" trim 0 1
    S "$work/mel.wav" "$work/pad.wav" "$work/mel1.wav"
    S "$work/bass.wav" "$work/pad.wav" "$work/bass1.wav"
    S -m -v 0.5 "$work/mel1.wav" -v 0.35 "$work/bass1.wav" "$work/mix.wav" reverb 35 trim 0 "$((L + 1))"
    loopify fold "$work/mix.wav" "$L" "$work/l.wav"
    S "$work/l.wav" "$wav" norm -2 ;;
garden)
    syn "$work/wind.wav" synth "$((L + 1))" pinknoise lowpass 700 vol 0.25
    loopify xfade "$work/wind.wav" "$L" "$work/windl.wav"
    syn "$work/c.wav" synth 0.06 sine 3000-4300 fade 0 0.06 0.03 : synth 0.05 sine 0 : synth 0.08 sine 3600-2800 \
        fade 0 0.08 0.04
    events "$work/c.wav" "$L" "$work/birds.wav" 0.4 1.9 3.1 5.6 6.2 8.8 10.4 11.1 13.5 14.9
    loopify fold "$work/birds.wav" "$L" "$work/birdsl.wav"
    S -m -v 1 "$work/windl.wav" -v 0.5 "$work/birdsl.wav" "$wav" ;;
night)
    syn "$work/c.wav" synth 0.3 sine 4400 tremolo 28 100 fade 0.02 0.3 0.05
    events "$work/c.wav" "$L" "$work/cr.wav" 0.2 0.9 1.6 3.2 3.9 4.6 6.4 7.1 8.0 9.5 10.2 11.8 12.5 13.2 14.8
    loopify fold "$work/cr.wav" "$L" "$work/crl.wav"
    syn "$work/air.wav" synth "$((L + 1))" brownnoise lowpass 400 vol 0.2
    loopify xfade "$work/air.wav" "$L" "$work/airl.wav"
    S -m -v 0.35 "$work/crl.wav" -v 1 "$work/airl.wav" "$wav" ;;
rain)
    syn "$work/r.wav" synth "$((L + 1))" pinknoise highpass 400 lowpass 6000 vol 0.5
    loopify xfade "$work/r.wav" "$L" "$wav" ;;
thunder)
    syn "$work/rum.wav" synth 4 brownnoise lowpass 250 fade q 0.3 4 2.5 vol 0.9
    events "$work/rum.wav" "$L" "$work/t.wav" 1.5 9.5
    loopify fold "$work/t.wav" "$L" "$wav" ;;
buzz)
    syn "$work/b.wav" synth "$((L + 1))" sawtooth 230 lowpass 1800 tremolo 7 35 vol 0.3
    loopify xfade "$work/b.wav" "$L" "$wav" ;;
trimmer)
    syn "$work/t.wav" synth "$((L + 1))" sawtooth 115 synth "$((L + 1))" square amod 57 lowpass 2500 overdrive 8 vol 0.3
    loopify xfade "$work/t.wav" "$L" "$wav" ;;
spray)
    syn "$work/s.wav" synth "$((L + 1))" whitenoise highpass 3000 vol 0.35
    loopify xfade "$work/s.wav" "$L" "$wav" ;;
water)
    syn "$work/w.wav" synth "$((L + 1))" pinknoise bandpass 1400 1.5q tremolo 9 40 vol 0.6
    loopify xfade "$work/w.wav" "$L" "$wav" ;;
caw)
    syn "$work/c.wav" synth 0.28 sawtooth 520-380 lowpass 1800 tremolo 30 50 fade 0.01 0.28 0.1
    events "$work/c.wav" "$L" "$work/cw.wav" 0 0.45 2.5 4.0 4.45 6.5
    loopify fold "$work/cw.wav" "$L" "$wav" ;;
peck)
    syn "$work/p.wav" synth 0.03 whitenoise bandpass 2500 2q fade 0 0.03 0.025
    events "$work/p.wav" "$L" "$work/pk.wav" 0 0.3 0.5 1.1 1.4 2.0 2.2 2.8 3.3 3.6 4.1 4.5 5.0 5.2 5.9 6.4 6.7 7.3 7.6
    loopify fold "$work/pk.wav" "$L" "$wav" ;;
chatter)
    syn "$work/c.wav" synth 0.05 square 1300-1900 lowpass 3000 fade 0 0.05 0.02
    events "$work/c.wav" "$L" "$work/ch.wav" 0.1 0.25 0.4 1.5 1.62 3.0 3.2 3.35 4.8 5.0 6.2 6.35 6.5 7.4
    loopify fold "$work/ch.wav" "$L" "$wav" ;;
*)
    echo "make_sound: \"$name\": unknown recipe \"$recipe\"" >&2
    exit 1
    ;;
esac

tmp="$work/encoded.${OUT##*.}"
case "$OUT" in
*.m4a) "$FFMPEG" -nostdin -v error -y -i "$wav" -c:a aac -b:a 96k -movflags +faststart "$tmp" ;;
*.mp3) "$FFMPEG" -nostdin -v error -y -i "$wav" -c:a libmp3lame -q:a 4 "$tmp" ;;
*)
    echo "make_sound: \"$OUT\": only .m4a and .mp3 are made" >&2
    exit 1
    ;;
esac
mv "$tmp" "$OUT"
