# Sourced by the benchmarks. On a virtual machine the host may take CPU time away (steal, the
# eighth figure of /proc/stat's cpu line); printed beside the results, it tells how far a rate or
# a ratio is the machine's at that moment.
#   stealAnfang; … runs …; stealAusgeben
cpuZeiten() { awk '/^cpu / { print $2 + $3 + $4, $9 }' /proc/stat 2>/dev/null || true; }
stealAnfang() { stealVorher=$(cpuZeiten); }
stealAusgeben() {
  local nachher
  nachher=$(cpuZeiten)
  [ -n "${stealVorher:-}" ] && [ -n "$nachher" ] || return 0
  awk -v v="$stealVorher" -v n="$nachher" 'BEGIN { split(v, a, " "); split(n, b, " ")
    r = b[1] - a[1]; s = b[2] - a[2]
    if (r + s > 0) printf "Steal während der Läufe: %d %% der Zeit aller Kerne (%d Ticks neben %d gerechneten)\n", 100 * s / (r + s), s, r }'
}
