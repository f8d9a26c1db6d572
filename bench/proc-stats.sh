# Reading a process's processor time and wake-ups from /proc, per thread,
# and printing the figures between two readings. Sourced; needs hz set to
# the clock-tick rate (getconf CLK_TCK).

# Per thread, the last seen time on a CPU (ns) and voluntary context
# switches, so that a thread that has ended still counts with what it did.
declare -A run_of switches_of

# look PID: reads every thread of PID into run_of and switches_of.
look() {
    local task tid v key value
    for task in /proc/"$1"/task/*; do
        tid=${task##*/}
        # A thread may end between the listing and the read.
        { read -r v _ <"$task/schedstat"; } 2>/dev/null || continue
        run_of[$tid]=$v
        {
            while IFS=$' \t:' read -r key value _; do
                [ "$key" = voluntary_ctxt_switches ] && switches_of[$tid]=$value
            done <"$task/status"
        } 2>/dev/null || true
    done
}

# sample PID: sets SAMPLE to  now_us cpu_ticks run_ns wakeups_main wakeups_all
# threads  (the sums over every thread seen so far, ended ones included).
sample() {
    local pid=$1 stat rest tid run=0 all=0 threads=(/proc/"$1"/task/*)
    local now=${EPOCHREALTIME/./}
    look "$pid"
    stat=$(<"/proc/$pid/stat")
    rest=${stat##*) }
    read -r -a fields <<<"$rest"
    # utime and stime, fields 14 and 15 of the line (12 and 13 after the
    # name): the whole process, ended threads included, in clock ticks.
    local ticks=$((fields[11] + fields[12]))
    for tid in "${!run_of[@]}"; do
        run=$((run + run_of[$tid]))
        all=$((all + ${switches_of[$tid]:-0}))
    done
    SAMPLE="$now $ticks $run ${switches_of[$pid]:-0} $all ${#threads[@]}"
}

# report NAME BEFORE AFTER: the figures between two samples.
report() {
    local name=$1
    read -r t0 c0 r0 m0 a0 _ <<<"$2"
    read -r t1 c1 r1 m1 a1 _ <<<"$3"
    awk -v name="$name" -v us=$((t1 - t0)) -v ticks=$((c1 - c0)) -v hz="$hz" -v ns=$((r1 - r0)) \
        -v main=$((m1 - m0)) -v all=$((a1 - a0)) 'BEGIN {
        s = us / 1e6
        printf "%-9s over %6.2f s: CPU %6.3f %% of one core (%d clock ticks of 1/%d s; %.1f ms on a CPU), " \
               "wake-ups %6.1f/s in the main thread, %6.1f/s in all threads\n",
               name, s, 100 * ns / 1e9 / s, ticks, hz, ns / 1e6, main / s, all / s }'
}
