# The moments of a program's start-up, from a perf recording of its main
# thread's uprobes (`perf script -F tid,time,event`): the event names are
# those startup-time gives its probes, "startup_" and the moment (perf
# adds "__return" to a return probe's). Prints "MOMENT<TAB>MS" lines, each
# moment's first occurrence in milliseconds from EXEC (seconds on the clock
# perf recorded by), the window's mapping and first paint as the stopwatch
# saw them included; the image put is the first one after the first expose.
#   awk -v tid=TID -v exec_at=EXEC -v mapped_at=MAPPED -v painted_at=PAINTED -f startup-phases.awk
function note(name, t) {
    if (!(name in at))
        at[name] = t
}
$1 == tid {
    t = $2
    sub(/:$/, "", t)
    event = $3
    sub(/:$/, "", event)
    sub(/^[^:]*:/, "", event)
    sub(/^startup_/, "", event)
    sub(/__return$/, "", event)
    if (event == "put" || event == "shmput") {
        if ("expose" in at)
            note("image put", t)
    } else {
        note(event, t)
    }
}
END {
    at["mapped"] = mapped_at
    at["painted"] = painted_at
    for (name in at)
        printf "%s\t%.2f\n", name, (at[name] - exec_at) * 1000
}
