#!/usr/bin/env bash
# The journal at a shop's years: N jobs (default 1,000,000) in SQLite and in a
# PostgreSQL server this script starts itself, and what the programs take on
# them, each figure beside its reference:
#
#   - File > Journal...: the time to the list's first rows (reference: 500 ms)
#     and the memory it adds to the program (reference: 30 MiB), and the time
#     of one scroll to the bottom of the rows the list holds;
#   - torvik-cli history --label: wall time beside the database shell's
#     (sqlite3, psql) for the same query on the same journal;
#   - torvik-cli history --json | wc -c: throughput and peak memory, beside
#     the shell writing the same rows as JSON.
#
#   tools/bench-journal/bench-journal.sh [BUILD_DIR] [N]
#
# BUILD_DIR defaults to build-bench (configured as a Release build when it has
# none yet). The journal is made with one job that torvik-cli writes to its
# demo controller, copied N-1 times by SQL in the database's own shell (one
# statement), so that the rows are the program's own. Needs sqlite3, psql
# and Debian's postgresql package (initdb, pg_ctl); as root the server runs
# as "nobody". The programs run under a limit of their virtual memory
# (BENCH_MEMORY_LIMIT_KIB, default 12 GiB), so that a program that reads the
# whole journal into memory fails ("failed") instead of crowding the
# machine. BENCH_BACKENDS="sqlite postgresql" (the default) picks the
# databases.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
jobs=${2:-1000000}
limit_kib=${BENCH_MEMORY_LIMIT_KIB:-12582912}
backends=${BENCH_BACKENDS:-sqlite postgresql}

. "$root/tools/bench-build.sh"
bench_build "$root" "$build" torvik-cli torvik-bench-journalwindow
cli=$build/app/torvik-cli
window=$build/tools/bench-journal/torvik-bench-journalwindow

work=$(mktemp -d)
chmod 755 "$work"
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
as_server() { if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
cleanup() {
  [ -f "$work/pg/postmaster.pid" ] && as_server "$pgbin/pg_ctl" -D "$work/pg" -m immediate -w stop >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen

seconds() { date +%s.%N; }
limited() { ( ulimit -v "$limit_kib"; exec "$@" ); }
elapsed_ms() { echo "$1 $2" | awk '{ printf "%.0f", ($2 - $1) * 1000 }'; }
ratio() { echo "$1 $2" | awk '{ if ($1 + 0 > 0 && $2 + 0 > 0) printf "%.2f", $1 / $2; else print "-" }'; }

# One job through the program, then N-1 copies, each a second later and with
# a label of its own: "Bike <n>".
seed() {
  "$cli" write --demo --journal "$1" --label "Bike 0" "$root/profiles/defaultprofile.el" >/dev/null
}
copies_sql() { # COLUMNS SERIES_EXPRESSION TIME_EXPRESSION
  local cols=$1 n=$2 time=$3 select
  select=$(echo "$cols" | tr ',' '\n' | while read -r c; do
    case $c in
      label) echo "'Bike ' || $n" ;;
      label_folded) echo "'bike ' || $n" ;;
      started_at|ended_at) echo "$time" ;;
      *) echo "$c" ;;
    esac
  done | paste -sd, -)
  echo "INSERT INTO jobs ($cols) SELECT $select FROM jobs, series WHERE jobs.id = 1;"
}

measure() { # NAME URL SHELL_QUERY_COMMAND... (the query's text is the last argument)
  local name=$1 url=$2
  shift 2
  echo "== $name, $jobs jobs"
  local out
  out=$(limited "$window" --journal "$url" 2>/dev/null) || out="first-rows-ms failed"
  local first added endkey
  first=$(echo "$out" | sed -n 's/^first-rows-ms //p')
  added=$(echo "$out" | sed -n 's/^added-kib //p' | awk '{ printf "%.1f", $1 / 1024 }')
  endkey=$(echo "$out" | sed -n 's/^scroll-to-end-ms //p')
  held=$(echo "$out" | sed -n 's/^rows-after-scrolling //p')
  printf '%-44s %10s ms   reference %8s ms   ratio %s\n' "window: first rows" "$first" 500 "$(ratio "$first" 500)"
  printf '%-44s %10s MiB  reference %8s MiB  ratio %s\n' "window: memory added" "$added" 30 "$(ratio "$added" 30)"
  printf '%-44s %10s ms   (%s rows held after ten)\n' "window: one scroll to the end" "$endkey" "$held"

  local t0 t1 program shell
  t0=$(seconds)
  if limited "$cli" history --journal "$url" --label "bike 4242" >/dev/null 2>&1; then
    t1=$(seconds); program=$(elapsed_ms "$t0" "$t1")
  else
    program=failed
  fi
  t0=$(seconds); "$@" label >/dev/null; t1=$(seconds)
  shell=$(elapsed_ms "$t0" "$t1")
  printf '%-44s %10s ms   shell     %8s ms   ratio %s\n' "history --label 'bike 4242'" "$program" "$shell" \
    "$(ratio "$program" "$shell")"

  local bytes peak
  t0=$(seconds)
  set +o pipefail
  bytes=$( { limited /usr/bin/time -f '%M' -o "$work/peak" "$cli" history --journal "$url" --json 2>/dev/null \
             | wc -c; echo "${PIPESTATUS[0]}" >"$work/status"; } )
  set -o pipefail
  t1=$(seconds)
  program=$(elapsed_ms "$t0" "$t1")
  peak=$(awk '/^[0-9]+$/ { printf "%.1f", $1 / 1024 }' "$work/peak")
  if [ "$(cat "$work/status")" != 0 ]; then
    program=failed
    peak="failed after $peak"
  fi
  t0=$(seconds); shellbytes=$("$@" json | wc -c); t1=$(seconds)
  shell=$(elapsed_ms "$t0" "$t1")
  local mbs shellmbs
  mbs=$(echo "$bytes $program" | awk '{ if ($2 + 0 > 0) printf "%.1f", $1 / 1048576 / ($2 / 1000); else print "failed" }')
  shellmbs=$(echo "$shellbytes $shell" | awk '{ printf "%.1f", $1 / 1048576 / ($2 / 1000) }')
  printf '%-44s %10s MB/s shell     %8s MB/s ratio %s\n' "history --json | wc -c ($bytes bytes)" "$mbs" "$shellmbs" \
    "$(ratio "$shellmbs" "$mbs")"
  printf '%-44s %10s MiB\n' "history --json: peak memory" "$peak"
}

# ---- SQLite
if [[ " $backends " == *" sqlite "* ]]; then
db=$work/journal.sqlite
seed "$db"
cols=$(sqlite3 "$db" "SELECT group_concat(name, ',') FROM pragma_table_info('jobs') WHERE name <> 'id'")
t0=$(seconds)
sqlite3 "$db" "WITH RECURSIVE series(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM series WHERE n < $((jobs - 1)))
  $(copies_sql "$cols" n "strftime('%Y-%m-%dT%H:%M:%S.000Z', '2020-01-01', '+' || n || ' seconds')")"
t1=$(seconds)
echo "SQLite journal of $(sqlite3 "$db" 'SELECT COUNT(*) FROM jobs') jobs made in $(elapsed_ms "$t0" "$t1") ms" \
  "($(du -m "$db" | cut -f1) MiB)"
if sqlite3 "$db" "SELECT 1 FROM pragma_table_info('jobs') WHERE name = 'label_folded'" | grep -q 1; then
  label_where="label_folded LIKE '%bike 4242%' ESCAPE '!'"
else
  label_where="LOWER(label) LIKE '%bike 4242%' ESCAPE '!'"
fi
sqlite_shell() {
  case $1 in
    label) sqlite3 "$db" "SELECT * FROM jobs WHERE $label_where ORDER BY started_at DESC, id DESC" ;;
    json) sqlite3 -json "$db" "SELECT * FROM jobs ORDER BY started_at DESC, id DESC" ;;
  esac
}
measure SQLite "$db" sqlite_shell
fi

# ---- PostgreSQL
[[ " $backends " == *" postgresql "* ]] || exit 0
if [ -z "$pgbin" ] || ! command -v psql >/dev/null; then
  echo "PostgreSQL: initdb, pg_ctl or psql not installed; skipped"
  exit 0
fi
port=$((20000 + RANDOM % 20000))
mkdir "$work/pg"
[ "$(id -u)" = 0 ] && chown nobody "$work/pg" && chmod 777 "$work"
as_server "$pgbin/initdb" -D "$work/pg" -U shop --auth=trust -E UTF8 --no-sync >/dev/null
as_server "$pgbin/pg_ctl" -D "$work/pg" -l "$work/pg/server.log" -w \
  -o "-c listen_addresses='' -c unix_socket_directories='$work' -p $port -c fsync=off" start >/dev/null
createdb -h "$work" -p "$port" -U shop journal
url="postgresql://shop@$(echo "$work" | sed 's|/|%2F|g'):$port/journal"
seed "$url"
pg() { psql -h "$work" -p "$port" -U shop -d journal -v ON_ERROR_STOP=1 -qAt "$@"; }
cols=$(pg -c "SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM information_schema.columns
              WHERE table_name = 'jobs' AND column_name <> 'id'")
t0=$(seconds)
pg -c "WITH series(n) AS (SELECT generate_series(1, $((jobs - 1))))
  $(copies_sql "$cols" n "to_char(timestamp '2020-01-01' + n * interval '1 second', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')")" \
  >/dev/null
pg -c "VACUUM ANALYZE jobs" >/dev/null
t1=$(seconds)
echo "PostgreSQL journal of $(pg -c 'SELECT COUNT(*) FROM jobs') jobs made in $(elapsed_ms "$t0" "$t1") ms"
# The query the program makes: the folded label where the schema has it.
case ",$cols," in
  *,label_folded,*) label_where="label_folded LIKE '%bike 4242%' ESCAPE '!'" ;;
  *) label_where="LOWER(label) LIKE '%bike 4242%' ESCAPE '!'" ;;
esac
pg_shell() {
  case $1 in
    label) pg -c "SELECT * FROM jobs WHERE $label_where ORDER BY started_at DESC, id DESC" ;;
    json) pg -c "SELECT row_to_json(j) FROM (SELECT * FROM jobs ORDER BY started_at DESC, id DESC) j" ;;
  esac
}
measure PostgreSQL "$url" pg_shell
