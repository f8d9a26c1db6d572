/*
 * Drives the countdown engine tick by tick with a clock that moves only when a test moves it. The
 * engine keeps its state in process-wide values: CountStart takes the duration from AdjustTime,
 * CountTick lowers RemainTime and returns true once the count is done, and CountStop ends a run
 * early. Tests either begin a run through Start or write the state directly to examine a single
 * tick. Both step modes are covered: a fixed 10 ms per tick, and a step measured from the clock.
 * Because the state is shared, init has to clear it before each case.
 */
#include "core/CountdownEngine.h"

#include "core/TimeValues.h"

#include <QTest>

namespace
{

// The clock the engine reads, moved by the test.
std::uint32_t fakeNow = 0;
// Counts calls to FakeClock, so a test can show that the engine did not read the clock as well as
// what it did with the reading.
int clockReads = 0;

std::uint32_t FakeClock()
{
    ++clockReads;
    return fakeNow;
}

// Milliseconds are printed in full rather than as hundredths, so an error of a single millisecond
// shows up in a comparison.
QString Shown(const TRemainTime& t)
{
    return QString::asprintf("%d:%02d:%02d.%03d", t.hours, t.minutes, t.seconds, t.milliseconds);
}

} // namespace

class CountdownEngineTest : public QObject
{
    Q_OBJECT

    static void Start(TAdjustTime duration, bool measured)
    {
        // The duration has to be in place first, because CountStart takes no duration argument and
        // refuses a zero one.
        AdjustTime = duration;
        QVERIFY(CountStart(measured, FakeClock));
    }

    static bool Tick() { return CountTick(FakeClock); }

private slots:
    void init()
    {
        // Qt Test calls init before each test function and each data row; firstTickBorrows also
        // calls it by hand between its two modes.
        AdjustTime = {};
        RemainTime = {};
        MeasuredStep = 0;
        LastTickTime = 0;
        fakeNow = 0;
        clockReads = 0;
    }

    void zeroDurationIsRefusedAndChangesNothing()
    {
        // Every value starts out nonzero and different from what a start would leave, so any write
        // made before the refusal would be noticed. MeasuredStep is 1 while the call passes false
        // for the same reason.
        RemainTime = {0, 1, 2, 30};
        MeasuredStep = 1;
        LastTickTime = 77;
        fakeNow = 500;
        QVERIFY(!CountStart(false, FakeClock));
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:01:02.030"));
        QCOMPARE(MeasuredStep, 1);
        QCOMPARE(LastTickTime, 77u);
        QCOMPARE(clockReads, 0);
    }

    // The first tick of a run borrows at once, whatever the step.
    void firstTickBorrows_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<QString>("afterFirstTick");
        QTest::newRow("0:00:01 -> 0:00:00.999") << 0 << 0 << 1 << "0:00:00.999";
        QTest::newRow("0:03:00 -> 0:02:59.999") << 0 << 3 << 0 << "0:02:59.999";
        QTest::newRow("1:00:00 -> 0:59:59.999") << 1 << 0 << 0 << "0:59:59.999";
        QTest::newRow("23:59:59 -> 23:59:58.999") << 23 << 59 << 59 << "23:59:58.999";
    }

    void firstTickBorrows()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        // One row covers both modes, since the first borrow does not depend on the step: 0:00:01
        // becomes 0:00:00.999 whether the step is the fixed 10 ms or the 250 ms that the clock
        // moved.
        for (const bool measured : {false, true}) {
            init();
            fakeNow = 1000;
            Start({h, m, s}, measured);
            QCOMPARE(Shown(RemainTime), QString::asprintf("%d:%02d:%02d.000", h, m, s));
            fakeNow += 250; // a slow first tick changes nothing
            QVERIFY(!Tick());
            QFETCH(QString, afterFirstTick);
            QCOMPARE(Shown(RemainTime), afterFirstTick);
        }
    }

    // Fixed step: a run of T seconds ends at tick 100 * T + 1, never before.
    void fixedRunLength_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::newRow("0:00:01 -> 101 ticks") << 0 << 0 << 1;
        QTest::newRow("0:01:01 -> 6101 ticks") << 0 << 1 << 1;
        QTest::newRow("1:00:00 -> 360001 ticks") << 1 << 0 << 0;
        QTest::newRow("23:59:59 -> 8639901 ticks") << 23 << 59 << 59;
    }

    void fixedRunLength()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        Start({h, m, s}, false);
        // The extra tick comes from the first borrow, which takes 1 ms instead of 10. For one
        // second, tick 1 leaves 999, the next 99 ticks leave 9, and tick 101 goes below zero with
        // nothing left to borrow, which ends the run.
        const qint64 expectedTicks = 100LL * (h * 3600 + m * 60 + s) + 1;
        qint64 ticks = 0;
        bool done = false;
        // The margin of ten ticks lets a late finish show up as a wrong count, and keeps a run
        // that never finishes from looping forever.
        while (!done && ticks < expectedTicks + 10) {
            done = Tick();
            ++ticks;
            // Checked on every tick, because a bad borrow in the middle of a run could be hidden
            // by a correct end state. Hours are bounded by the starting hours, as a countdown must
            // not raise them.
            if (RemainTime.hours < 0 || RemainTime.hours > h || RemainTime.minutes < 0 || RemainTime.minutes > 59
                || RemainTime.seconds < 0 || RemainTime.seconds > 59 || RemainTime.milliseconds < 0
                || RemainTime.milliseconds > 999)
                QFAIL(qPrintable(QStringLiteral("out of range at tick %1: %2").arg(ticks).arg(Shown(RemainTime))));
        }
        QVERIFY(done);
        QCOMPARE(ticks, expectedTicks);
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:00:00.000"));
        QCOMPARE(clockReads, 1); // only at the start: the fixed mode never reads the clock per tick
        // Counting down must leave the set duration alone. The inner parentheses keep the commas
        // of the braced value from splitting the macro's argument.
        QVERIFY((AdjustTime == TAdjustTime{h, m, s}));
    }

    // Measured step: how the milliseconds move for one tick from a given state.
    void measuredStep_data()
    {
        QTest::addColumn<int>("msBefore");
        QTest::addColumn<quint32>("lastTick");
        QTest::addColumn<quint32>("now");
        QTest::addColumn<QString>("after");
        QTest::newRow("ms 500, step 16 -> ms 484") << 500 << 1000u << 1016u << "0:00:05.484";
        // The clock moved 1000 ms but only 300 are taken off, so a long gap between ticks cannot
        // remove more than that from the count.
        QTest::newRow("ms 500, step 1000 -> capped, ms 200") << 500 << 1000u << 2000u << "0:00:05.200";
        QTest::newRow("ms 500, step 0 -> ms 500") << 500 << 1000u << 1000u << "0:00:05.500";
        // 5 - 10 would be -5. The borrow sets the milliseconds to 999 and does not carry the
        // missing 5 ms into the new second.
        QTest::newRow("ms 5, step 10 -> overshoot dropped, 999") << 5 << 1000u << 1010u << "0:00:04.999";
        QTest::newRow("ms 10, step 10 -> lands on 0") << 10 << 1000u << 1010u << "0:00:05.000";
        // Unsigned subtraction gives the right step across the wrap: 6 ms up to 4294967296 and 4
        // more after it make 10.
        QTest::newRow("ms 500, clock wraps 4294967290 -> 4: step 10") << 500 << 4294967290u << 4u << "0:00:05.490";
        QTest::newRow("ms 0, step 250 -> borrows, 999") << 0 << 1000u << 1250u << "0:00:04.999";
    }

    void measuredStep()
    {
        QFETCH(int, msBefore);
        QFETCH(quint32, lastTick);
        QFETCH(quint32, now);
        MeasuredStep = 1;
        // The state is written directly instead of through Start, so that a row can begin in the
        // middle of a second and with any last tick time.
        RemainTime = {0, 0, 5, msBefore};
        LastTickTime = lastTick;
        fakeNow = now;
        QVERIFY(!Tick());
        QFETCH(QString, after);
        QCOMPARE(Shown(RemainTime), after);
        // The last tick time moves to the present reading in every row, including those where the
        // step was capped, zero or unused. Otherwise the next tick would measure the same time
        // again.
        QCOMPARE(LastTickTime, now);
    }

    // After landing exactly on zero milliseconds, the next tick borrows
    // without using its step.
    void landingOnZeroThenBorrow()
    {
        Start({0, 0, 2}, false);
        QVERIFY(!Tick()); // 0:00:01.999
        // 99 fixed steps take 990 from 999 and leave 9.
        for (int i = 0; i < 99; ++i)
            QVERIFY(!Tick());
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:00:01.009"));
        QVERIFY(!Tick());
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:00:00.999")); // 9 - 10 goes below zero: borrow

        // Puts the count where a step of 10 lands exactly on zero. That tick keeps the second at
        // 1, and the borrow waits for the tick after it.
        RemainTime = {0, 0, 1, 10};
        QVERIFY(!Tick());
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:00:01.000"));
        QVERIFY(!Tick());
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:00:00.999"));
    }

    void measuredRunFollowsTheClockUntilDone()
    {
        fakeNow = 4294966000u; // crosses the wrap during the run
        Start({0, 0, 1}, true);
        int ticks = 0;
        bool done = false;
        // The limit turns a run that never ends into a failed check instead of a hang.
        while (!done && ticks < 1000) {
            fakeNow += 16;
            done = Tick();
            ++ticks;
        }
        QVERIFY(done);
        QCOMPARE(ticks, 1 + 63); // the first borrow, then a second of 16 ms steps: 999 / 16 + 1 ticks
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:00:00.000"));
    }

    void stopCarriesWholeSecondsIntoTheDuration()
    {
        AdjustTime = {0, 3, 0};
        // The remaining time differs from the set duration in both minutes and seconds, and has
        // 470 ms that the stop must drop rather than round up.
        RemainTime = {0, 2, 58, 470};
        CountStop();
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:02:58.000"));
        QVERIFY((AdjustTime == TAdjustTime{0, 2, 58}));
        // AdjustTime is deliberately not set again: the new run has to begin from the 0:02:58 that
        // the stop stored.
        QVERIFY(CountStart(false, FakeClock));
        QVERIFY(!Tick());
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:02:57.999"));
    }

    void tickAfterCompletionStaysDone()
    {
        Start({0, 0, 1}, false);
        while (!Tick()) { }
        // One tick more than the run needed. It must report done again and stay at zero, not
        // borrow into negative values.
        QVERIFY(Tick());
        QCOMPARE(Shown(RemainTime), QStringLiteral("0:00:00.000"));
    }
};

QTEST_APPLESS_MAIN(CountdownEngineTest)
#include "CountdownEngineTest.moc"
