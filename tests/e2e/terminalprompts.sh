#!/bin/bash
# The shell side of test_terminal_prompt.py, run in a terminal: for each
# stage named after the status file, says "ready STAGE" there, reads one
# line (or one key) the way that stage does, then says "done STAGE LENGTH".
#   read-s   bash's read -s        getpass  Python's getpass
#   stty     stty -echo; read      plain    an ordinary read, echoed
#   raw      stty raw -echo and one key, as an editor reads
#   tmux-S   starts tmux ($TOVIK_TEST_TMUX names its server) running stage S
#            in its pane, as a user starts tmux in a terminal already open
status=$1
shift
say() { echo "$*" >> "$status"; }
say "tty $(tty)"
for stage in "$@"; do
    say "ready $stage"
    case $stage in
    read-s) read -r -s -p 'Password: ' line; echo ;;
    getpass) line=$(python3 -c 'import getpass; print(getpass.getpass())') ;;
    stty) stty -echo; read -r line; stty echo ;;
    plain) read -r -p 'Name: ' line ;;
    raw) stty raw -echo; line=$(dd bs=1 count=1 2>/dev/null); stty sane ;;
    tmux-*) tmux -L "$TOVIK_TEST_TMUX" -f /dev/null new-session "$0" "$status" "${stage#tmux-}"
            line= ;;
    esac
    say "done $stage ${#line}"
done
say finished
exec sleep 600
