#!/usr/bin/env bash
# Plays a team match of three real clients, each in a network namespace of its own behind a relay that gives
# its link the faults of a real one, and saves what the three screens show at the same moments. Player 1
# walks; player 3, of its team, starts four cells away and watches it; player 2 stands on the other side.
#
#   sudo bench/lag.sh [--players DIR] [--out DIR]
#
# --players: the folder of the tilebang and tilebang-server programs to measure (default: this build's).
# The relay and the screen saver always come from this build. Needs root for the namespaces. Everything that
# it starts, and every namespace, is gone when it ends; it gives up after ten minutes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tools=$root/build/release/bin
players=$tools
out=
while (($#)); do
    case $1 in
    --players) players=$(cd "$2" && pwd) && shift 2 ;;
    --out) out=$2 && shift 2 ;;
    *) echo "usage: $0 [--players DIR] [--out DIR]" >&2 && exit 2 ;;
    esac
done
out=${out:-$(mktemp -d)}
mkdir -p "$out" && out=$(cd "$out" && pwd)
((EUID == 0)) || { echo "network namespaces need root" >&2 && exit 1; }
for program in "$tools/tilebang-bench-relay" "$tools/tilebang-bench-client" "$players/tilebang" \
    "$players/tilebang-server"; do
    [[ -x $program ]] || { echo "missing $program: build the release with -DTILEBANG_BENCH=ON" >&2 && exit 1; }
done

readonly size=640x360 width=640 height=360
readonly hub=10.77.0.1 limit=600
prefix=tilebang-lag-$$
work=$(mktemp -d)
chmod 700 "$work"
pids=()
namespaces=()

log() { printf '%s %s\n' "$(date -u +%T)" "$*" | tee -a "$out/run.log" >&2; }

cleanup() {
    local pid name
    # The watchdog's sleep first, then the watchdog and the rest.
    pkill -P "$watchdog" 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    for name in "${namespaces[@]}"; do ip netns del "$name" 2>/dev/null || true; done
    cp "$work"/*.log "$out/" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# The whole run is bounded: past the limit the watchdog ends it, and the trap cleans up.
(sleep "$limit" && log "out of time" && kill -TERM $$) 2>/dev/null &
watchdog=$!
pids+=("$watchdog")

# start NAMESPACE LOG COMMAND...: runs it in the background inside the namespace.
start() {
    local namespace=$1 logfile=$2
    shift 2
    ip netns exec "$namespace" "$@" >"$logfile" 2>&1 </dev/null &
    pids+=($!)
}

# await FILE TEXT [SECONDS]: until the file has a line with the text.
await() {
    local deadline=$((SECONDS + ${3:-60}))
    until grep -qF -- "$2" "$1" 2>/dev/null; do
        ((SECONDS < deadline)) || { log "gave up waiting for '$2' in $(basename "$1")" && exit 1; }
        sleep 0.2
    done
}

# The hub holds the server and the relay; each player's namespace reaches only the hub, over its own pair.
make_network() {
    namespaces+=("$prefix-hub")
    ip netns add "$prefix-hub"
    ip -n "$prefix-hub" link set lo up
    ip -n "$prefix-hub" addr add "$hub/32" dev lo
    local i
    for i in 1 2 3; do
        namespaces+=("$prefix-$i")
        ip netns add "$prefix-$i"
        ip -n "$prefix-$i" link set lo up
        ip link add "hub$i" netns "$prefix-hub" type veth peer name wire netns "$prefix-$i"
        ip -n "$prefix-hub" addr add "10.77.$i.1/24" dev "hub$i"
        ip -n "$prefix-$i" addr add "10.77.$i.2/24" dev wire
        ip -n "$prefix-hub" link set "hub$i" up
        ip -n "$prefix-$i" link set wire up
        ip -n "$prefix-$i" route add "$hub/32" via "10.77.$i.1"
    done
}

# A display number that no X server on this machine has taken.
free_display() {
    local n
    for ((n = 470; n < 570; ++n)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { echo "$n" && return; }
    done
    return 1
}

declare -A display
start_players() {
    local i
    for i in 1 2 3; do
        mkdir -m 700 "$work/data$i" "$work/screen$i"
        display[$i]=$(free_display)
        start "$prefix-$i" "$work/xvfb$i.log" Xvfb ":${display[$i]}" -noreset -nolisten tcp \
            -fbdir "$work/screen$i" -screen 0 "${size}x24"
        await_x "$i"
        start "$prefix-$i" "$work/client$i.log" env DISPLAY=":${display[$i]}" SDL_VIDEODRIVER=x11 \
            SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$players/tilebang" --size "$size" \
            --data-dir "$work/data$i" --address-service "$hub:9001"
    done
}

await_x() {
    local deadline=$((SECONDS + 20))
    until [[ -S /tmp/.X11-unix/X${display[$1]} ]]; do
        ((SECONDS < deadline)) || { log "Xvfb of player $1 did not start" && exit 1; }
        sleep 0.1
    done
}

# on PLAYER XDOTOOL-ARGUMENTS...
on() {
    local i=$1
    shift
    ip netns exec "$prefix-$i" env DISPLAY=":${display[$i]}" xdotool "$@"
}

# click PLAYER NAME: at a place that the bench client found in a lobby of its own.
declare -A place
click() {
    local x y
    read -r x y <<<"${place[$2]}"
    on "$1" mousemove "$(awk -v s="$x" -v w=$width 'BEGIN { print int(s * w) }')" \
        "$(awk -v s="$y" -v h=$height 'BEGIN { print int(s * h) }')" click 1
}

# All three screens, as at one moment: the files are read together.
shoot() {
    local i
    for i in 1 2 3; do
        "$tools/tilebang-bench-client" save-screen "$work/screen$i/Xvfb_screen0" \
            --screenshot "$out/$1-player$i.png" &
    done
    wait -n && wait -n && wait -n
    control "where"
    log "screens $1"
}

into_match() {
    local name i
    while read -r name x y; do place[$name]="$x $y"; done < <(
        xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24" env SDL_VIDEODRIVER=x11 \
            SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "$tools/tilebang-bench-client" lobby-places 2>/dev/null)
    [[ -n ${place[team]:-} ]] || { log "the lobby's controls were not found" && exit 1; }

    for i in 1 2 3; do
        await "$work/client$i.log" "showing Register" 90
        on "$i" search --sync --onlyvisible --name Tilebang windowfocus --sync
        on "$i" type "Player$i"
        on "$i" key Return
    done
    for i in 1 2 3; do await "$work/client$i.log" "showing Lobby" 60; done

    # Each click waits for the picture that it opens.
    click 1 new-room && sleep 1 && click 1 modes && sleep 1 && click 1 team && sleep 1 && on 1 key Return
    await "$work/server.log" "player 1 has arrived"
    for i in 2 3; do
        local tries=0
        until grep -q IdInRoom "$work/client$i.log"; do
            ((++tries < 30)) || { log "player $i found no room" && exit 1; }
            click "$i" first-room
            sleep 1
        done
        await "$work/server.log" "player $i has arrived"
        on "$i" key Return
        await "$work/server.log" "player $i is ready"
    done
    on 1 key Return
    await "$work/server.log" "starts with 3 players"
    for i in 1 2 3; do await "$work/client$i.log" "showing Team" 60; done
    # Until every client has its match on screen.
    sleep 3
}

control() { echo "$*" >"$work/control"; }

# walk KEY SECONDS: player 1 holds the key down.
walk() {
    on 1 keydown "$1"
    sleep "$2"
    on 1 keyup "$1"
}

# condition NAME ROUND-TRIP JITTER LOSS [stall|pull SECONDS]
# Player 1 walks from its start up past player 3 and turns back, while its link does its worst, and then
# stands. The screens are taken when its last reports have had time to arrive, and again two seconds later.
# It walks back to its start while the link is fine again.
condition() {
    local name=$1 outage=${5:-} span=${6:-0}
    control "set $2 $3 $4"
    control "mark $name"
    conditions+=("$name")
    wc -l <"$work/server.log" >"$work/at-$name"
    log "condition $name"
    on 1 keydown Right
    sleep 0.3
    [[ -n $outage ]] && control "$outage $hub1 $span"
    sleep 0.5
    on 1 keyup Right
    walk Up 1.5
    walk Down 0.75
    walk Up 0.75
    sleep "$(awk -v s="$span" 'BEGIN { rest = s + 0.3 - 3.8; print (rest > 0 ? rest : 0) + 1.5 }')"
    shoot "$name"
    sleep 2
    shoot "$name-later"
    walk Down 1.5
    walk Left 1
    sleep 2
}

readonly hub1=10.77.1.2
conditions=()

# For each condition: the refusals that the server logged and those seen on the wire, the longest time for
# which player 1 was shown elsewhere than its client had it, and how far apart the two were at each pair of
# screens.
summarize() {
    local i name from to logged wire held apart
    wc -l <"$work/server.log" >"$work/at-end"
    {
        echo "| condition | refusals logged | refusals on the wire | longest held (s) | cells apart at the screens |"
        echo "|---|---|---|---|---|"
        for ((i = 0; i < ${#conditions[@]}; ++i)); do
            name=${conditions[i]}
            from=$(<"$work/at-$name")
            to=$(<"$work/at-${conditions[i + 1]:-end}")
            logged=$(sed -n "$((from + 1)),${to}p" "$work/server.log" | grep -c 'move refused' || true)
            wire=$(in_condition "$name" | grep -c 'refused at' || true)
            held=$(in_condition "$name" | awk '/again after/ { if ($(NF - 1) > m) m = $(NF - 1) } END { print m + 0 }')
            # Refused, and not shown where its client is again before the next condition.
            if ((wire > 0)) && [[ $(in_condition "$name" | grep -E 'refused at|again after' | tail -1) == *refused* ]]; then
                held="$held, then to the end"
            fi
            apart=$(in_condition "$name" | awk -v who="$hub1" '$2 == who && /cells apart/ {
                printf "%s%s", sep, $(NF - 2); sep = ", " }')
            echo "| $name | $logged | $wire | $held | $apart |"
        done
    } | tee "$out/table.md"
}

# The relay's lines of one condition.
in_condition() {
    awk -v name="$1" '$2 == "mark" { on = ($3 == name); next } on' "$work/relay.log"
}

main() {
    make_network
    mkfifo -m 600 "$work/control"
    start "$prefix-hub" "$work/server.log" "$players/tilebang-server" --bind 127.0.0.1 --advertise "$hub" \
        --http-port 9001 --game-port 9577 --data-dir "$work/server"
    await "$work/server.log" "listening on"
    start "$prefix-hub" "$work/relay.log" "$tools/tilebang-bench-relay" --control "$work/control" \
        --seconds "$limit" --forward "$hub:9001=127.0.0.1:9001" --forward "$hub:9577=127.0.0.1:9577"
    await "$work/relay.log" "relaying"
    start_players
    into_match
    log "in the match"

    condition still 0 0 0
    condition delay80 80 20 0
    condition delay150-loss 150 50 2
    condition stall1.5 80 20 0 stall 1.5
    condition stall3 80 20 0 stall 3
    condition stall5 80 20 0 stall 5
    condition pulled3 80 20 0 pull 3
    control "summary"
    sleep 1
    summarize
}

main
