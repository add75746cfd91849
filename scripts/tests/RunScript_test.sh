#!/usr/bin/env bash
# scripts/run.sh against a stand-in build (a fake client, services that only
# report their ports, an encipher that copies): the services stay while any
# client of the run copy lives, also after a log-out started a fresh one, and
# SIGINT to run.sh (Ctrl-C) ends the clients and the services. The run copy
# comes back to the build at each run, copying only what differs, and keeps
# the user's own files.
#
#   RunScript_test.sh RUN_SH FAKE_CLIENT WORK_DIR
set -euo pipefail
# Background jobs of their own process group, so SIGINT reaches run.sh.
set -m

run_sh=$1
fake_client=$2
work=$3

rm -rf "$work"
build=$work/build
dir=$work/state
mkdir -p "$build/root/Bin" "$build/root/config" "$build/root/skin" "$build/bin" "$dir"
cp "$fake_client" "$build/root/Bin/corvina_client"
echo "built" >"$build/root/config/Chat.xml"
echo "installed skin" >"$build/root/config/Skin.xml"
echo "built skin" >"$build/root/skin/WndLogin.xml"
cat >"$build/bin/corvina_services" <<'SERVICES'
#!/usr/bin/env bash
echo $$ >"$CORVINA_FAKE_CLIENT_DIR/services.pid"
trap 'echo stopped >"$CORVINA_FAKE_CLIENT_DIR/services.stopped"; exit 0' TERM
echo "login=1 room=2 web=3"
while :; do sleep 0.05; done
SERVICES
cat >"$build/bin/fileencipher" <<'ENCIPHER'
#!/bin/sh
cp "$1" "$2"
ENCIPHER
printf '#!/bin/sh\n' >"$build/bin/Kinetta"
chmod +x "$build/bin/corvina_services" "$build/bin/fileencipher" "$build/bin/Kinetta"

run_pid=""
cleanup() {
  local file pid
  [ -z "$run_pid" ] || kill -TERM "$run_pid" 2>/dev/null || true
  for file in "$dir/client.pid" "$dir/services.pid"; do
    if [ -f "$file" ]; then
      pid=$(cat "$file")
      kill -TERM "$pid" 2>/dev/null || true
    fi
  done
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- run.sh said:" >&2
  cat "$dir/run.out" >&2 || true
  exit 1
}

# Waits (up to 30 s) until the command succeeds.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "gave up waiting: $what"
}

alive() { kill -0 "$1" 2>/dev/null && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; }
gone() { ! alive "$1"; }
services_pid() { cat "$dir/services.pid"; }
client_pid() { cat "$dir/client.pid"; }
run_ended() { ! kill -0 "$run_pid" 2>/dev/null; }
waits_for_a_client() { grep -q "still running" "$dir/run.out"; }
settled_after_first_client() { waits_for_a_client || run_ended; }

start_run() {
  rm -f "$dir"/*
  if [ "$1" = relaunch ]; then touch "$dir/relaunch"; fi
  DISPLAY=:fake CORVINA_FAKE_CLIENT_DIR=$dir bash "$run_sh" "$build" >"$dir/run.out" 2>&1 &
  run_pid=$!
}

# Waits for run.sh and checks its status and that nothing is left.
expect_all_ended() {
  local status=0
  wait_until "run.sh ends" run_ended
  wait "$run_pid" || status=$?
  run_pid=""
  [ "$status" -eq "$1" ] || fail "run.sh ended with status $status, not $1"
  [ -f "$dir/services.stopped" ] || fail "the services were not stopped"
  wait_until "the services end" gone "$(services_pid)"
  wait_until "the client ends" gone "$(client_pid)"
}

echo "A log-out, then the fresh client ends"
start_run relaunch
wait_until "the first client ends" settled_after_first_client
wait_until "the fresh client starts" test -f "$dir/client.pid"
alive "$(client_pid)" || fail "the fresh client is not running"
alive "$(services_pid)" || fail "the services ended with the first client"
[ ! -f "$dir/services.stopped" ] || fail "the services were stopped while a client runs"
kill -0 "$run_pid" 2>/dev/null || fail "run.sh ended while a client runs"
kill -TERM "$(client_pid)"
expect_all_ended 0

echo "A log-out, then Ctrl-C"
start_run relaunch
wait_until "run.sh waits for the fresh client" waits_for_a_client
kill -INT "$run_pid"
expect_all_ended 130

echo "Ctrl-C while the first client runs"
start_run stay
wait_until "the client starts" test -f "$dir/client.pid"
wait_until "run.sh reports the services" grep -q "Local services" "$dir/run.out"
kill -INT "$run_pid"
expect_all_ended 130

echo "A second run copies only what differs and keeps the user's files"
run_root=$build/run/root
inode() { stat -c %i "$1"; }
program_inode=$(inode "$run_root/Bin/corvina_client")
skin_inode=$(inode "$run_root/skin/WndLogin.xml")
echo "changed by the client" >"$run_root/config/Chat.xml"
echo "downloaded" >"$run_root/config/Catalogue.xml"
echo "saved logins" >"$run_root/config/User.xml"
echo "settings" >"$run_root/config/UserConf.xml"
echo "chosen skin" >"$run_root/config/Skin.xml"
echo "rebuilt skin" >"$build/root/skin/WndLogin.xml"
start_run stay
wait_until "the client starts" test -f "$dir/client.pid"
[ "$(inode "$run_root/Bin/corvina_client")" = "$program_inode" ] || fail "the unchanged program was copied again"
[ "$(inode "$run_root/skin/WndLogin.xml")" != "$skin_inode" ] || fail "a rebuilt file was written in place"
[ "$(cat "$run_root/skin/WndLogin.xml")" = "rebuilt skin" ] || fail "a rebuilt file was not copied"
[ "$(cat "$run_root/config/Chat.xml")" = "built" ] || fail "a file the client changed was not restored"
[ ! -e "$run_root/config/Catalogue.xml" ] || fail "a file the build lacks was left"
[ "$(cat "$run_root/config/User.xml")" = "saved logins" ] || fail "the saved logins were not kept"
[ "$(cat "$run_root/config/UserConf.xml")" = "settings" ] || fail "the user's settings were not kept"
[ "$(cat "$run_root/config/Skin.xml")" = "chosen skin" ] || fail "the chosen skin was not kept"
kill -TERM "$(client_pid)"
expect_all_ended 143

echo "passed"
