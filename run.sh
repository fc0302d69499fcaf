#!/usr/bin/env bash
# Installs what is missing, builds, and plays against a server on this machine.
#   ./run.sh [client options]    see ./run.sh --help
#   ./run.sh --build-only
source "$(dirname "$(readlink -f "$0")")/scripts/setup.sh"

usage() {
    cat <<EOF
Usage: $0 [--build-only | CLIENT OPTIONS]

Installs what is missing, builds, and plays. Unless --address-service names a server, it starts one on this
machine, or plays on the Tilebang server that already listens on port 9001, and stops the one it started
when the game ends.

  --build-only    installs and builds, and starts nothing

EOF
    if [[ -x $bin/tilebang ]]; then
        echo "The client's options:"
    else
        echo "The client's options, once it is built (a few minutes the first time):"
    fi
}

bin=$root/build/release/bin

# The script's own usage needs nothing built; the client's options come from the client itself.
for option in "$@"; do
    case $option in
        -h | --help)
            usage
            install_packages play
            build release
            # Its own usage line would name the binary, which is not what one types here.
            "$bin/tilebang" --help | sed '1,/^Options:/d'
            exit "${PIPESTATUS[0]}"
            ;;
    esac
done

install_packages play
build release

needs_server=true
server_options=(--allow-debug)
previous=
for option in "$@"; do
    case $option in
        --build-only) exit 0 ;;
        --address-service | --address-service=* | --version) needs_server=false ;;
        --data-dir=*) server_options+=("$option") ;;
    esac
    [[ $previous != --data-dir ]] || server_options+=(--data-dir "$option")
    previous=$option
done

server_answers() {
    (exec 3<>/dev/tcp/127.0.0.1/9001) 2>/dev/null
}

# Whether the program on port 9001 answers as a Tilebang address service does: Base64 of a JSON object that
# names a server. Any other answer, or none within 3 seconds, is some other program's.
is_tilebang_server() {
    local reply
    reply=$(timeout 3 bash -c 'exec 3<>/dev/tcp/127.0.0.1/9001 || exit
        printf "GET /api/ServerAddress.php?game=tilebang HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" >&3
        head -c 65536 <&3' 2>/dev/null | tr -d '\r') || return 1
    [[ $reply == "HTTP/1."[01]" 200 "* ]] || return 1
    base64 -d <<<"${reply#*$'\n\n'}" 2>/dev/null | grep -Eq '^\{.*"server": *"[^"]+"'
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
    is_tilebang_server ||
        fail "port 9001 is taken by a program that is not a Tilebang server. Stop it, or play on other ports:
    $bin/tilebang-server --http-port 9101 --game-port 9677
    $0 --address-service 127.0.0.1:9101"
    echo "Port 9001 is taken: playing on the Tilebang server that is already running there." >&2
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
