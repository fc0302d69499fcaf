#!/usr/bin/env bash
# Installs what is missing, builds, and plays against a server on this machine.
#   ./run.sh [client options]    see ./run.sh --help
#   ./run.sh --build-only
source "$(dirname "$(readlink -f "$0")")/scripts/setup.sh"

usage() {
    cat <<EOF
Usage: $0 [--build-only | CLIENT OPTIONS]

Installs what is missing, builds, and plays. Unless --address-service names a server, it plays on this machine's
server: the one that already keeps the accounts, or else the Tilebang server that listens on port 9001, or else
one that it starts, and stops when the game ends.

  --build-only    installs and builds, and starts nothing

EOF
    if [[ -x $bin/tilebang ]]; then
        echo "The client's options:"
    else
        echo "The client's options, once it is built (a few minutes the first time):"
    fi
}

bin=$root/build/release/bin

# TILEBANG_AS_BUILT=1 plays the programs as they are built, installing and building nothing: the tests of this
# script use it, as other tests run those programs meanwhile.
set_up() {
    if [[ -n ${TILEBANG_AS_BUILT:-} ]]; then
        [[ -x $bin/tilebang && -x $bin/tilebang-server ]] ||
            fail "TILEBANG_AS_BUILT is set, and $bin has no programs: run ./test.sh or cmake --build build/release"
        return
    fi
    install_packages play
    build release
}

# The script's own usage needs nothing built; the client's options come from the client itself.
for option in "$@"; do
    case $option in
        -h | --help)
            usage
            set_up
            # Its own usage line would name the binary, which is not what one types here.
            "$bin/tilebang" --help | sed '1,/^Options:/d'
            exit "${PIPESTATUS[0]}"
            ;;
    esac
done

set_up

needs_server=true
named=""
previous=""
for option in "$@"; do
    case $option in
        --build-only) exit 0 ;;
        --address-service=*) named=${option#*=} needs_server=false ;;
        --address-service | --version) needs_server=false ;;
    esac
    [[ $previous != --address-service ]] || named=$option
    previous=$option
done

# The folder that the server keeps its accounts in when it is given none, found as the server finds it.
# A window's --data-dir holds that window's settings and login only.
server_folder() {
    if [[ ${XDG_DATA_HOME:-} == /* ]]; then
        echo "$XDG_DATA_HOME/tilebang"
    else
        echo "${HOME:-.}/.local/share/tilebang"
    fi
}

# The process that holds a lock on the file, if any; "unknown" where the system does not tell. It looks without
# locking, as a server that takes the file meanwhile would take a lock of ours for another server's.
holder_of() {
    local inode
    [[ -r /proc/locks ]] || { echo unknown && return; }
    inode=$(stat -c %i "$1" 2>/dev/null) || return 0
    # "1: FLOCK  ADVISORY  WRITE <process> <device>:<inode> 0 EOF"
    awk -v inode="$inode" '$2 != "->" && $6 ~ ":" inode "$" { print $5; exit }' /proc/locks
}

# Where the server that holds that folder says that it listens, as host:port, with 0.0.0.0 or [::] for all of
# the machine's addresses; nothing if no server has said so, or the one that said so has gone without a word
# (killed, say).
announced() {
    local lock address
    lock="$(server_folder)/server.lock"
    # Held first: a server that takes the file empties it, so what is read after that is its own.
    [[ -n $(holder_of "$lock") ]] || return 0
    address=$(head -c 128 "$lock" 2>/dev/null) || return 0
    [[ $address =~ ^(\[[0-9A-Fa-f:.]+\]|[0-9A-Za-z.-]+):[0-9]+$ ]] || return 0
    echo "$address"
}

# The same, as host:port that this machine can reach.
announced_address() {
    local address
    address=$(announced)
    case $address in
        0.0.0.0:*) address=127.0.0.1:${address##*:} ;;
        "[::]:"*) address="[::1]:${address##*:}" ;;
    esac
    echo "$address"
}

# Whether the host is one of this machine's addresses.
is_own_host() {
    local own
    [[ $1 == localhost || $1 == ::1 || $1 =~ ^127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}$ ]] && return 0
    for own in $(hostname -I 2>/dev/null); do
        [[ ${own,,} == "$1" ]] && return 0
    done
    return 1
}

# Whether host:port, as the client's options name it (9001 when no port is named), is where the server of
# the folder listens: the address that it says, or any of the machine's where it listens on all of them.
is_folders_server() {
    local named=${1,,} said host
    [[ $named =~ ^\[.*\]$ || $named != *:* ]] && named=$named:9001
    said=$(announced)
    said=${said,,}
    [[ -n $said && ${named##*:} == "${said##*:}" ]] || return 1
    host=${named%:*}
    case ${said%:*} in
        "$host") return 0 ;;
        0.0.0.0) [[ $host != \[* ]] && is_own_host "$host" ;;
        # Where the system keeps IPv6 sockets to IPv6, another program may hold the port's IPv4 side.
        "[::]") [[ $host == \[* || $(cat /proc/sys/net/ipv6/bindv6only 2>/dev/null) == 0 ]] &&
            is_own_host "${host//[\[\]]/}" ;;
        *) return 1 ;;
    esac
}

# Whether anything takes a connection at host:port.
answers() {
    local host=${1%:*}
    (exec 3<>"/dev/tcp/${host//[\[\]]/}/${1##*:}") 2>/dev/null
}

# Whether the program at host:port answers as a Tilebang address service does: Base64 of a JSON object that
# names a server. Any other answer, or none within 3 seconds, is some other program's.
is_tilebang_server() {
    local host=${1%:*} reply
    # shellcheck disable=SC2016 # the inner shell expands them
    reply=$(timeout 3 bash -c 'exec 3<>"/dev/tcp/$1/$2" || exit
        printf "GET /api/ServerAddress.php?game=tilebang HTTP/1.0\r\nHost: %s\r\nConnection: close\r\n\r\n" "$3" >&3
        head -c 65536 <&3' - "${host//[\[\]]/}" "${1##*:}" "$host" 2>/dev/null | tr -d '\r') || return 1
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

# Starts the server, and sets `address` to where it listens: 127.0.0.1:9001, which it says in its folder. One
# that finds the folder held by a server that has just started ends once that one says where it listens.
start_server() {
    local server waited=0
    "$bin/tilebang-server" --allow-debug &
    server=$!
    # It says where it listens within moments, or waits at most 10 s for another that holds the folder.
    until address=$(announced_address) && [[ -n $address ]] && is_tilebang_server "$address"; do
        kill -0 "$server" 2>/dev/null || break
        ((++waited < 1000)) || fail "the local server did not say in $(server_folder) where it listens"
        sleep 0.02
    done
    local holder
    holder=$(holder_of "$(server_folder)/server.lock")
    if [[ $holder == "$server" || ($holder == unknown && $address == 127.0.0.1:9001) ]] &&
        kill -0 "$server" 2>/dev/null; then
        return
    fi
    wait "$server" || true
    if [[ -z $address ]] || ! is_tilebang_server "$address"; then
        fail "the local server did not start"
    fi
    echo "Another window has just started the server of $(server_folder): playing on it, at $address." >&2
}

# A window that names the server of this machine's folder plays with the one login that a plain window keeps.
if [[ -n $named ]] && is_folders_server "$named"; then
    echo "That is the server of $(server_folder): playing with the login that $0 keeps for it." >&2
    set -- --login-of 127.0.0.1:9001 "$@"
fi

if $needs_server; then
    # A mistyped option is named before any server starts.
    "$bin/tilebang" --check-options "$@"
    address=$(announced_address)
    if [[ -n $address ]] && is_tilebang_server "$address"; then
        echo "The server of $(server_folder) is already running: playing on it, at $address." >&2
    elif answers 127.0.0.1:9001; then
        is_tilebang_server 127.0.0.1:9001 ||
            fail "port 9001 is taken by a program that is not a Tilebang server. Stop it, or play on other ports:
    $bin/tilebang-server --http-port 9101 --game-port 9677
    $0 --address-service 127.0.0.1:9101"
        echo "Port 9001 is taken: playing on the Tilebang server that is already running there." >&2
        address=127.0.0.1:9001
    else
        start_server
    fi
    # Wherever it listens, it is the server of this machine's folder, whose login a plain window keeps.
    [[ $address == 127.0.0.1:9001 ]] || set -- --address-service "$address" --login-of 127.0.0.1:9001 "$@"
fi

# In the background, so that a signal to this script is acted on at once.
"$bin/tilebang" "$@" &
wait $!
