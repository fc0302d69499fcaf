#!/usr/bin/env bash
# Installs what is missing, builds, and plays against a server on this machine.
#   ./run.sh [client options]    see ./run.sh --help
#   ./run.sh --build-only
source "$(dirname "$(readlink -f "$0")")/scripts/setup.sh"

install_packages play
build release
bin=$root/build/release/bin

needs_server=true
server_options=(--allow-debug)
previous=
for option in "$@"; do
    case $option in
        --build-only) exit 0 ;;
        --address-service | --address-service=* | -h | --help | --version) needs_server=false ;;
        --data-dir=*) server_options+=("$option") ;;
    esac
    [[ $previous != --data-dir ]] || server_options+=(--data-dir "$option")
    previous=$option
done

server_answers() {
    (exec 3<>/dev/tcp/127.0.0.1/9001) 2>/dev/null
}

stop_children() {
    local children
    children=$(jobs -p)
    # shellcheck disable=SC2086
    [[ -z $children ]] || kill $children 2>/dev/null || true
    wait
}
trap stop_children EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if $needs_server && server_answers; then
    echo "Port 9001 is taken: playing on the server that is already running there." >&2
elif $needs_server; then
    "$bin/tilebang-server" "${server_options[@]}" &
    server=$!
    until server_answers; do
        kill -0 "$server" 2>/dev/null || fail "the local server did not start"
        sleep 0.02
    done
fi

# In the background, so that a signal to this script is acted on at once.
"$bin/tilebang" "$@" &
wait $!
