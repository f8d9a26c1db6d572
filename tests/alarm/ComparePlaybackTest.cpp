/*
 * Feeds ComparePlayback with recordings pieced together from noise, so the verdict on each is
 * known in advance and no sound server has to run. The data function cuts and joins two fixed
 * sounds into rows with the counts expected of them; the test function hands both sounds, in the
 * order played, and the row's recording to the judge. NoiseSamples never gives a zero, so the
 * zeros in a recording are just the silence a row put there.
 */
#include "tests/alarm/SoundServer.h"

#include <QTest>
#include <vector>

using namespace alarm_test;

namespace
{

using Samples = std::vector<std::int16_t>;

Samples Silence(std::size_t count)
{
    return Samples(count, 0);
}

Samples Join(std::initializer_list<Samples> parts)
{
    Samples joined;
    for (const Samples& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Samples [from, to) of `sound`.
Samples Part(const Samples& sound, std::size_t from, std::size_t to)
{
    return {sound.begin() + static_cast<std::ptrdiff_t>(from), sound.begin() + static_cast<std::ptrdiff_t>(to)};
}

const Samples kSound = NoiseSamples(4000, 1);
const Samples kOther = NoiseSamples(4000, 2);

} // namespace

// QTest stores the values of a row as variants, so the vector type has to be a known metatype
// before it can be a column.
Q_DECLARE_METATYPE(Samples)

// The judge of the sound server tests and the alarm benchmark, on made-up
// recordings of two sounds played one after the other.
class ComparePlaybackTest : public QObject
{
    Q_OBJECT

private slots:
    void recordingIsJudgedSampleBySample_data()
    {
        QTest::addColumn<Samples>("recorded");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("silence");
        QTest::addColumn<int>("lost");
        QTest::addColumn<bool>("changed");
        const Samples clean = Join({Silence(300), kSound, Silence(50), kOther, Silence(200)});
        QTest::newRow("clean, silence around and between -> whole") << clean << true << 0 << 0 << 0 << false;
        QTest::newRow("back to back, no silence at all -> whole")
            << Join({kSound, kOther}) << true << 0 << 0 << 0 << false;
        // The zeros push the rest of the sound back and replace none of it: 120 samples inserted,
        // nothing lost.
        QTest::newRow("a gap of 120 inside the first -> one gap of 120")
            << Join({Part(kSound, 0, 1000), Silence(120), Part(kSound, 1000, 4000), kOther}) << false << 1 << 120 << 0
            << false;
        // 10 and 30 zeros make two gaps with 40 samples of silence in all.
        QTest::newRow("two gaps in the second -> two gaps") << Join(
            {kSound, Part(kOther, 0, 500), Silence(10), Part(kOther, 500, 3000), Silence(30), Part(kOther, 3000, 4000)})
                                                            << false << 2 << 40 << 0 << false;
        QTest::newRow("a run of 250 lost from the first -> 250 lost")
            << Join({Part(kSound, 0, 2000), Part(kSound, 2250, 4000), kOther}) << false << 0 << 0 << 250 << false;
        QTest::newRow("the second's tail cut by 700 -> 700 lost")
            << Join({kSound, Part(kOther, 0, 3300)}) << false << 0 << 0 << 700 << false;
        QTest::newRow("the second never played -> all of it lost")
            << Join({kSound, Silence(500)}) << false << 0 << 0 << 4000 << false;
        // Noise from a third seed gives no place where kOther goes on, so its samples count as
        // changed, not as lost.
        QTest::newRow("another sound in the second's place -> changed")
            << Join({kSound, NoiseSamples(4000, 3)}) << false << 0 << 0 << 0 << true;
    }

    void recordingIsJudgedSampleBySample()
    {
        QFETCH(Samples, recorded);
        QFETCH(bool, whole);
        QFETCH(int, gaps);
        QFETCH(int, silence);
        QFETCH(int, lost);
        QFETCH(bool, changed);
        const Samples played[] = {kSound, kOther};
        const Playback playback = ComparePlayback(played, recorded);
        QCOMPARE(playback.allThere, whole);
        QCOMPARE(playback.gaps, gaps);
        QCOMPARE(playback.silenceInserted, static_cast<std::size_t>(silence));
        QCOMPARE(playback.samplesLost, static_cast<std::size_t>(lost));
        // The judge gives up after 1001 changed samples, so the number says little and only its
        // being above zero is compared.
        QCOMPARE(playback.samplesChanged > 0, changed);
        QCOMPARE(playback.faults.isEmpty(), gaps == 0 && lost == 0); // where, when it can tell
    }
};

QTEST_GUILESS_MAIN(ComparePlaybackTest)
#include "ComparePlaybackTest.moc"
