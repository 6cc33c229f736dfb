#!/bin/sh
# Starts the game on a stage with frames enough for hours, sends it a signal
# once it is running, and checks that it stops by itself with the signal's
# exit code, says so in its log, and leaves a sound save.
#
#   StopOnSignal.sh KORVATH WORK SIGNAL CODE CMAKE CHECK_SAVE_SCRIPT
set -u
korvath=$1 work=$2 signal=$3 code=$4 cmake=$5 check=$6

rm -rf "$work" && mkdir -p "$work" || exit 1
"$korvath" --stage 1 --frames 100000000 --seed 1 --log-level info --data-dir "$work/data" 2>"$work/log" &
pid=$!
# Running once the stage's content is in; the frames then go on until stopped.
# A game that never gets there is killed after five minutes, and the test fails.
waited=0
while kill -0 "$pid" 2>/dev/null && ! grep -q "Complete updating unit prefab" "$work/log" && [ "$waited" -lt 3000 ]; do
    sleep 0.1
    waited=$((waited + 1))
done
if ! grep -q "Complete updating unit prefab" "$work/log"; then
    kill -KILL "$pid" 2>/dev/null
    cat "$work/log"
    echo "the game did not get to its stage"
    exit 1
fi
sleep 1
kill -"$signal" "$pid"

# A game that ignores the signal is killed after a minute, and the test fails.
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 600 ]; do sleep 0.1; waited=$((waited + 1)); done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "the game did not stop on SIG$signal"
    exit 1
fi
wait "$pid"
got=$?
cat "$work/log"
[ "$got" -eq "$code" ] || { echo "exit code $got, expected $code"; exit 1; }
# A process the signal killed has the same code in a shell; the log line tells a stop.
grep -q "Stopped by signal" "$work/log" || { echo "no stop line in the log: killed, not stopped"; exit 1; }
"$cmake" -DSAVES="$work/data/Saves" -DSTAGE=1 -P "$check"
