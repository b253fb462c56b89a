# shellcheck shell=bash
# Sourced by the end-to-end scripts: one X session of the real program.
# Each script drives the program in its own way; starting a private X server,
# starting the program on it, opening a map through the real dialog, cleaning
# up and reporting failures is the same for all of them and lives here.
#
# Sets for the script: work (temp folder), shot (its screenshot), python,
# caption, display, xvfb_pid, app_pid, wid, win_x, win_y.
# Hooks the script may add to before anything fails:
#   session_pid_vars   names of variables holding pids of clients to end at exit
#   session_artifacts  FILE:NAME pairs copied to $E2E_ARTIFACTS on failure
#   session_logs       FILE:LABEL:LINES tails printed on failure

# shellcheck disable=SC2034 # used by the scripts that source this
python=/usr/bin/python3   # Debian's, which has Pillow
caption='Vornic - version 1.01'

# Exit 2 (not a failure of the program) when the machine lacks a tool.
need_tools() { # TOOL...
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
}

# Make the temp folder and end everything started in it at exit, whatever
# way the script leaves, so no server or program outlives the test.
begin_session() {
    work=$(mktemp -d)
    shot="$work/shot.png"
    xvfb_pid=
    app_pid=
    session_pid_vars=(app_pid)
    session_artifacts=()
    session_logs=("$work/app.log:program:20" "$work/xvfb.log:Xvfb:5")
    trap end_session EXIT
}

# Ask every process to end before waiting on any, so they end together; the
# server last, after the clients that use it.
end_session() {
    local var
    for var in "${session_pid_vars[@]}" xvfb_pid; do
        [ -n "${!var:-}" ] && kill "${!var}" 2>/dev/null
    done
    for var in "${session_pid_vars[@]}" xvfb_pid; do
        [ -n "${!var:-}" ] && wait "${!var}" 2>/dev/null
    done
    rm -rf "$work"
}

# Say why, keep the pictures that show it and the logs' last lines, since the
# temp folder goes at exit.
fail() {
    echo "FAIL: $*" >&2
    local entry file name label lines rest
    if [ -n "${E2E_ARTIFACTS:-}" ]; then
        for entry in "${session_artifacts[@]}"; do
            file=${entry%:*} name=${entry##*:}
            [ -f "$file" ] || continue
            mkdir -p "$E2E_ARTIFACTS"
            cp "$file" "$E2E_ARTIFACTS/$name"
            echo "artifact: $E2E_ARTIFACTS/$name" >&2
        done
    fi
    for entry in "${session_logs[@]}"; do
        lines=${entry##*:} rest=${entry%:*}
        label=${rest##*:} file=${rest%:*}
        [ -s "$file" ] && { echo "--- $label output:" >&2; tail -"$lines" "$file" >&2; }
    done
    exit 1
}

# Poll COMMAND... every 0.1 s until it succeeds (true) or SECONDS have passed
# (false); the deadline is by the clock, so slow commands do not stretch it.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    while true; do
        "$@" >/dev/null 2>&1 && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# Start Xvfb on the first display number that is free and comes up. A lock
# file or socket means someone else has it; Xvfb may still lose a race, and
# xdpyinfo alone may then reach the winner, so the lock file must name ours.
# -noreset: by default the server resets when its last client (xdpyinfo) has
# gone, and a program connecting just then is dropped (seen here under load).
xvfb_is_ours() { # N
    xdpyinfo -display ":$1" && kill -0 "$xvfb_pid" && [ "$(tr -d ' ' <"/tmp/.X$1-lock")" = "$xvfb_pid" ]
}
xvfb_up_or_gone() { ! kill -0 "$xvfb_pid" || xvfb_is_ours "$1"; }
start_xvfb() {
    local n
    for n in $(seq 97 120); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        if wait_for 10 xvfb_up_or_gone "$n" && xvfb_is_ours "$n" >/dev/null 2>&1; then
            display=":$n"
            break
        fi
        kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    done
    [ -n "$xvfb_pid" ] || fail "no X display could be started on :97..:120"
    export DISPLAY=$display
}

app_alive() { kill -0 "$app_pid" 2>/dev/null; }
take_shot() { import -display "$display" -window root "$shot"; }

# Poll rather than search --sync, so a program that dies is noticed at once.
main_window_or_exit() {
    app_alive || return 0
    xdotool search --onlyvisible --name "$caption"
}

# Start PROGRAM on our display and wait for its main window. With no window
# manager the client area starts at the window's origin, which every click
# and screenshot check counts from. What it remembers stays in the temp folder.
start_program() { # PROGRAM [ARGUMENT...]
    XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for 20 main_window_or_exit
    app_alive || fail "the program ended before showing its window"
    wid=$(xdotool search --onlyvisible --name "$caption" | head -1)
    [ -n "$wid" ] || fail "the main window '$caption' did not appear"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    win_x=$X
    win_y=$Y
    echo "window $wid at $win_x,$win_y size ${WIDTH}x$HEIGHT on $display"
}

# The program shows no window but its main one: no dialog, menu or completion list left over,
# which would take the next click.
only_main_window() {
    [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)" = "$wid" ]
}

# Type PATH into the file dialog titled TITLE and press Return; it must close,
# one sign the path was taken, and leave nothing of itself on screen (its
# list of file-name completions included). AFTER says what should have opened it.
answer_file_dialog() { # TITLE PATH [AFTER]
    local title=$1 path=$2 after=${3:+ $3} dialog
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
    [ -n "$dialog" ] || fail "the $title dialog did not appear$after"
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "$path"
    xdotool windowfocus --sync "$dialog"
    xdotool key Return
    wait_for 10 bash -c "! xdotool search --onlyvisible --name '^$title\$'" \
        || fail "the $title dialog is still open after Return"
    wait_for 5 only_main_window \
        || fail "a window of the $title dialog stays on screen after it closed: $(xdotool search --onlyvisible --pid "$app_pid")"
}

# Open MAP as a person would: Load, then its path in the real Open dialog.
open_map() { # MAP
    # Load's centre: 16,40 + 75x25 / 2.
    xdotool mousemove --window "$wid" 53 52 click 1
    answer_file_dialog Open "$1" "after clicking Load"
}
