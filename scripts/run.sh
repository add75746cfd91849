#!/usr/bin/env bash
# Runs the client against the local services with the demo world.
#
#   scripts/run.sh --check-display   only tells whether a display is there
#   scripts/run.sh BUILD             runs the client of an already built tree
#
# The client runs from a copy of BUILD/root under BUILD/run/root, brought
# back to the build on every run: the client writes into its config/ folder
# (saved logins, downloaded catalogues, their versions) and the server list
# names ports that change from run to run, so the build's own tree, which the
# tests read, stays as the build made it. Only files that differ from the
# build's (in size or time) are copied, and files the build lacks are
# removed, so a run after an unchanged build copies next to nothing. The
# saved logins (User.xml) and the files that hold the user's own choices
# (kept_names: skin, fonts, saved messages and broadcasts, automatic reply,
# devices and volumes, display settings) are kept from one run to the next.
#
# The services run as long as any client (or updater) of the run copy does:
# a log-out ends the client and starts a fresh one. Ctrl-C ends the clients
# and the services.
#
# With UPDATE_DEMO=1 the login service announces client version 2: the
# client starts the updater, which fetches a package (the login window's
# brand line names version 2) slowly from the local file route, checks its
# size and SHA-256 digest, installs it and starts the client again.
set -euo pipefail

check_display() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'EOF'
make run: no display ($DISPLAY and $WAYLAND_DISPLAY are empty), so the client's
windows cannot be shown. Run it under a virtual X server instead:

    xvfb-run -a -s "-screen 0 1600x1000x24" make run

(the windows are then invisible; end the client by ending that command).
EOF
    return 1
  fi
}

if [ "${1:-}" = "--check-display" ]; then
  check_display
  exit
fi
[ $# -eq 1 ] || { echo "usage: scripts/run.sh --check-display | scripts/run.sh BUILD" >&2; exit 2; }
check_display

build=$(cd "$1" && pwd)
built_root=$build/root
services_program=$build/bin/corvina_services
encipher=$build/bin/fileencipher
for needed in "$built_root/Bin/corvina_client" "$services_program" "$encipher"; do
  [ -x "$needed" ] || { echo "make run: $needed is missing; build first (make build)" >&2; exit 1; }
done

run_dir=$build/run
run_root=$run_dir/root
mkdir -p "$run_dir"

# The run copy: everything from the build, the user's own files from last
# time. A changed file is replaced, never written in place, so a program still
# running from the copy keeps its own.
command -v rsync >/dev/null || { echo "make run: rsync is missing (scripts/deps.sh installs it)" >&2; exit 1; }
kept_names=(User.xml UserConf.xml Skin.xml Font.xml Messages.xml Broad.xml AutoReply.xml
  VideoDevice.xml AudioDevice.xml AudioControl.xml SpeakerDevice.xml)
sync_args=(--archive --delete)
for name in "${kept_names[@]}"; do sync_args+=(--exclude "/config/$name"); done
rsync "${sync_args[@]}" "$built_root/" "$run_root/"
for name in "${kept_names[@]}"; do
  if [ ! -e "$run_root/config/$name" ] && [ -f "$built_root/config/$name" ]; then
    cp -p "$built_root/config/$name" "$run_root/config/$name"
  fi
done

repo=$(cd "$(dirname "$0")/.." && pwd)
# The outside mp4 gift player: the installation ships none, the demo run
# puts ours (tools/kinetta) beside the client.
install -m 755 "$build/bin/Kinetta" "$run_root/Bin/Kinetta"
world_args=()
demo_pid=""
if [ "${UPDATE_DEMO:-0}" = "1" ]; then
  demo_dir=$run_dir/update_demo
  rm -rf "$demo_dir"
  mkdir -p "$demo_dir/package/skin"
  sed 's/text="语音视频聊天室"/text="语音视频聊天室 · 已更新到版本 2"/' \
    "$repo/client/pc_client/skin/WndLogin.xml" >"$demo_dir/WndLogin.xml"
  "$encipher" "$demo_dir/WndLogin.xml" "$demo_dir/package/skin/WndLogin.xml"
  "$build/bin/updatedemo" --world "$repo/tools/services/demo_world.json" --package-folder "$demo_dir/package" \
    --world-out "$demo_dir/world.json" >"$demo_dir/updatedemo.out" 2>&1 &
  demo_pid=$!
  for _ in $(seq 100); do
    grep -q '^update=' "$demo_dir/updatedemo.out" && break
    sleep 0.1
  done
  grep -q '^update=' "$demo_dir/updatedemo.out" || { echo "make run: the update package server did not start" >&2; cat "$demo_dir/updatedemo.out" >&2; exit 1; }
  echo "Update demo: $(head -n 1 "$demo_dir/updatedemo.out"); the client updates itself to version 2 at its start."
  world_args=(--world "$demo_dir/world.json")
fi

# The services on free loopback ports; they print "login=P room=P web=P cdn=P" once
# they listen and run until they get SIGTERM.
services_out=$run_dir/services.out
services_log=$run_dir/services.log
: >"$services_out"
"$services_program" --live-demo --control-port 0 "${world_args[@]}" >"$services_out" 2>"$services_log" &
services_pid=$!
stop_services() {
  kill -TERM "$services_pid" 2>/dev/null || true
  wait "$services_pid" 2>/dev/null || true
  if [ -n "$demo_pid" ]; then
    kill -TERM "$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
  fi
}

# The clients running the run copy's program: the one started here, and the
# fresh ones a log-out starts (in a session of their own, so the terminal's
# Ctrl-C does not reach them). Clients of an earlier build's program name a
# replaced file and do not count.
client=$run_root/Bin/corvina_client
client_pattern=$(sed 's/[][*?\\]/\\&/g' <<<"$client")
updater_pattern=$(sed 's/[][*?\\]/\\&/g' <<<"$run_root/Bin/update")
client_copies() {
  find /proc/[0-9]*/exe -maxdepth 0 \( -lname "$client_pattern" -o -lname "$updater_pattern" \) -printf '%h\n' 2>/dev/null |
    sed 's|^/proc/||' || true
}
end_clients() {
  local pid
  for pid in $(client_copies); do kill -TERM "$pid" 2>/dev/null || true; done
}
trap stop_services EXIT
trap 'end_clients; exit 130' INT
trap 'end_clients; exit 143' TERM

ports=""
for _ in $(seq 100); do
  ports=$(head -n 1 "$services_out")
  case $ports in *login=*) break ;; esac
  if ! kill -0 "$services_pid" 2>/dev/null; then
    echo "make run: the local services did not start:" >&2
    cat "$services_log" >&2
    exit 1
  fi
  sleep 0.1
done
case $ports in
  *login=*) ;;
  *) echo "make run: the local services did not report their ports within 10 s" >&2; exit 1 ;;
esac
login_port=$(sed -n 's/.*login=\([0-9]*\).*/\1/p' <<<"$ports")
echo "Local services: $ports (log: $services_log)"

# The server list names the login service; the web service's address reaches
# the client in the login service's greeting.
plain_list=$run_dir/Service.xml
cat >"$plain_list" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<root>
<config port="$login_port" host="127.0.0.1"/>
</root>
EOF
"$encipher" "$plain_list" "$run_root/config/Service.xml"
rm -f "$plain_list"

cat <<'EOF'
Demo accounts: 10001 / demo123, 10002 / demo456, 10004 / demo000 (10003 is frozen).
Rooms: 8001 is open, 8002 asks for the password "demo-room".
In a room, from another terminal: scripts/roomctl.py kick 10002 (a manager puts 10002 out),
scripts/roomctl.py drop (the room connection drops), scripts/roomctl.py beats off|on.
EOF
# In the background, so that Ctrl-C is handled at once, not once the client
# ends; the services stay until the last client of the run copy has ended.
set +e
"$client" &
client_pid=$!
wait "$client_pid"
status=$?
set -e
echo "The client ended with status $status."
if [ -n "$(client_copies)" ]; then
  echo "A client it started is still running; the local services stay until it ends (Ctrl-C ends all)."
  # The pause runs in the background: a trapped Ctrl-C interrupts `wait` at
  # once, whereas bash may drop it while a foreground child that ignores it
  # (sleep) runs.
  while [ -n "$(client_copies)" ]; do
    sleep 0.5 &
    wait $!
  done
fi
exit "$status"
