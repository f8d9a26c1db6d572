/*
 * Plays sounds with PlayAlarm into SDL's file output and compares the samples found there with
 * those put into the WAV file; the failing cases expect an EMCIDeviceError with a telling text and
 * a player that is closed afterwards. Qt Test runs init before and cleanup after every test and
 * data row, so each starts from its own count of threads, files and SDL use and has to come back
 * to it. The folder, and with it the sound's path, is shared by all tests, so a file that one
 * leaves there is still present in the next.
 */
#include "alarm/PlayAlarm.h"

#include "platform/MediaPlayer.h"
#include "tests/alarm/AlarmFixture.h"
#include "tests/alarm/SlowClose.h"
#include "tests/alarm/SoundTestMain.h"
#include "tools/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <sys/stat.h>

using namespace alarm_test;

// The alarm through SDL's file output: what reaches the "device" is read
// back sample by sample.
class PlayAlarmTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QString sound_;
    QString output_;
    Held before_;

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        sound_ = dir_.filePath(QStringLiteral("quorvel.wav"));
        output_ = UseFileOutput(dir_);
        before_ = HeldNow();
        // The baseline must be taken with SDL down: if SDL were still running here, cleanup would
        // accept an SDL left running by the test as nothing new.
        QVERIFY(!before_.sdl);
    }

    // HeldOnceSettledAt returns early on a match and otherwise gives the counts after two seconds,
    // so a failure shows what stayed open rather than a passing moment.
    void cleanup()
    {
        // Whatever happened, the alarm leaves no thread, file or SDL behind.
        QCOMPARE(HeldOnceSettledAt(before_), before_);
    }

    void wholeSoundReachesTheOutputAndTheCallWaitsForIt()
    {
        const auto sound = MarkedSamples(kRate / 2, 0); // half a second
        WriteSound(sound_, sound);
        TMediaPlayer player;

        const auto started = std::chrono::steady_clock::now();
        PlayAlarm(player, sound_.toLocal8Bit().constData());
        const auto took = std::chrono::steady_clock::now() - started;

        // Audible cuts silence only at the two ends, and marked samples are never zero, so a gap
        // in the middle, a lost sample or a repeated one makes this comparison fail.
        QVERIFY(Audible(ReadOutput(output_)) == sound);
        // 22050 samples at 44100 a second last 500 ms. Only the lower bound is checked, so a slow
        // machine cannot fail the test.
        QVERIFY2(took >= std::chrono::milliseconds(500),
            qPrintable(QStringLiteral("returned after %1 ms")
                           .arg(std::chrono::duration_cast<std::chrono::milliseconds>(took).count())));
        QVERIFY(!player.IsOpen());
        QCOMPARE(player.FileName(), sound_.toStdString());
    }

    // The whole sound has played; an output that then takes long to close
    // is let go of, to finish by itself, and that is no failure.
    void slowCloseAfterTheWholeSoundIsNoFailure()
    {
        const auto sound = MarkedSamples(kRate / 5, 0);
        WriteSound(sound_, sound);
        TMediaPlayer player;
        {
            // The delay of 1500 ms applies to closes that begin inside this block. It has to be
            // long enough for the close to be still running at the HeldNow check after PlayAlarm
            // has returned.
            const SlowClose slow(std::chrono::milliseconds(1500));
            try {
                PlayAlarm(player, sound_.toLocal8Bit().constData());
            } catch (const EMCIDeviceError& error) {
                QFAIL(error.what());
            }
            QVERIFY(HeldNow().sdl); // let go of, still closing
        }
        QVERIFY(!player.IsOpen());
        QVERIFY(!player.StoppedResponding());
        // The wait of up to two seconds outlasts the 1.5 s delay. It also has to come before the
        // output is read, since the close goes on in the background.
        QCOMPARE(HeldOnceSettledAt(before_), before_); // SDL's file output has written all
        QVERIFY(Audible(ReadOutput(output_)) == sound);
    }

    void soundShorterThanOneBufferPlaysWhole()
    {
        // Ten samples last about 0.2 ms, so the sound ends inside the first buffer and the rest of
        // that buffer is silence, which Audible removes.
        const auto sound = MarkedSamples(10, 0);
        WriteSound(sound_, sound);
        TMediaPlayer player;
        PlayAlarm(player, sound_.toLocal8Bit().constData());
        QVERIFY(Audible(ReadOutput(output_)) == sound);
    }

    void secondAlarmPlaysFromTheStartAgain()
    {
        const auto sound = MarkedSamples(kRate / 10, 0);
        WriteSound(sound_, sound);
        TMediaPlayer player;
        for (int alarm = 1; alarm <= 2; ++alarm) {
            // Without this, a second alarm that wrote nothing would pass on the output left by the
            // first.
            QFile::remove(output_);
            PlayAlarm(player, sound_.toLocal8Bit().constData());
            QVERIFY2(Audible(ReadOutput(output_)) == sound, qPrintable(QStringLiteral("alarm %1").arg(alarm)));
            QVERIFY(!player.IsOpen());
        }
    }

    void soundReplacedBetweenAlarmsPlaysAsItNowIs()
    {
        WriteSound(sound_, MarkedSamples(kRate / 10, 0));
        TMediaPlayer player;
        PlayAlarm(player, sound_.toLocal8Bit().constData());

        // Another seed and twice the length (8820 samples against 4410), so neither the old
        // samples nor the old length can pass for the replacement.
        const auto replacement = MarkedSamples(kRate / 5, 1);
        WriteSound(sound_, replacement);
        PlayAlarm(player, sound_.toLocal8Bit().constData());
        QVERIFY(Audible(ReadOutput(output_)) == replacement);
    }

    void unreadableSoundIsReportedInTheDevicesWords_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty with `missing` set: no file at all
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("removed -> SDL names the file") << QByteArray() << true << "quorvel.wav";
        QTest::newRow("empty file -> SDL's text") << QByteArray() << false << "RIFF";
        QTest::newRow("text file -> SDL's text") << QByteArray("not a sound\n") << false << "RIFF";
        // The length 12 is given because the bytes contain zeros: built from the literal alone,
        // the array would end after the fifth byte. The size field of 4 covers just the form name
        // that follows it.
        QTest::newRow("RIFF without WAVE -> SDL's text") << QByteArray("RIFF\x04\0\0\0AVI ", 12) << false << "WAVE";
        QTest::newRow("WAVE without format -> SDL's text") << QByteArray("RIFF\x04\0\0\0WAVE", 12) << false << "fmt";
    }

    void unreadableSoundIsReportedInTheDevicesWords()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, missing);
        QFETCH(QString, mentions);
        if (missing)
            QFile::remove(sound_);
        else
            WriteBytes(sound_, content);

        TMediaPlayer player;
        try {
            PlayAlarm(player, sound_.toLocal8Bit().constData());
            QFAIL("the alarm played a sound that cannot be read");
        } catch (const EMCIDeviceError& error) {
            const QString text = QString::fromUtf8(error.what());
            // The Japanese text means "error of unknown cause"; a message that says no more than
            // that does not count as the device's own words.
            QVERIFY2(!text.isEmpty() && text != u"原因不明のｴﾗｰ", qPrintable(text));
            QVERIFY2(text.contains(mentions), qPrintable(text));
        }
        QVERIFY(!player.IsOpen());
        QVERIFY(!QFile::exists(output_)); // the output never opened
    }

    void onlyARegularFileIsASound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO without a writer -> error at once") << "fifo";
        QTest::newRow("link to /dev/zero -> error at once, no memory taken") << "device";
        QTest::newRow("folder -> error") << "folder";
    }

    void onlyARegularFileIsASound()
    {
        QFETCH(QString, kind);
        // An earlier test may have left a sound here, and mkfifo, link and mkdir all fail on a
        // name that exists.
        QFile::remove(sound_);
        const QByteArray path = QFile::encodeName(sound_);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), sound_));
        else
            QVERIFY(QDir().mkdir(sound_));

        TMediaPlayer player;
        try {
            PlayAlarm(player, path.constData());
            QFAIL("the alarm played what is no sound file");
        } catch (const EMCIDeviceError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("quorvel.wav")), error.what());
        }
        QVERIFY(!player.IsOpen());
        // What was made here must go before the next test writes its sound to the same path: a
        // folder cannot be opened as a file, a FIFO would block the writer, and the link would
        // lead the bytes to /dev/zero. Removing the link leaves its target alone.
        if (kind == QLatin1String("folder"))
            QDir().rmdir(sound_);
        else
            QFile::remove(sound_);
    }

    void soundWithoutSamplesEndsQuietly()
    {
        // A valid header with no samples after it: the file is readable, so this must end without
        // an error, unlike the empty file above.
        QVERIFY(WriteWholeFile(sound_.toStdString(), WaveFileBytes(WaveFormat{}, {})));
        TMediaPlayer player;
        PlayAlarm(player, sound_.toLocal8Bit().constData());
        QVERIFY(Audible(ReadOutput(output_)).empty());
        QVERIFY(!player.IsOpen());
    }

    void noOutputDeviceIsReportedInTheDevicesWords_data()
    {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QByteArray>("outputFile");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("no such driver -> SDL names it") << QByteArray("nosuchdriver") << QByteArray() << "nosuchdriver";
        QTest::newRow("output cannot be made -> SDL names it")
            << QByteArray("disk") << QByteArray("/nonexistent-folder/output.raw") << "/nonexistent-folder/output.raw";
    }

    void noOutputDeviceIsReportedInTheDevicesWords()
    {
        QFETCH(QByteArray, driver);
        QFETCH(QByteArray, outputFile);
        QFETCH(QString, mentions);
        WriteSound(sound_, MarkedSamples(100, 0));
        // Replaces the driver that init chose. SDL's audio is started anew with each device, so
        // the change takes effect in the running process.
        UseDriver(driver.constData());
        if (!outputFile.isEmpty())
            qputenv("SDL_DISKAUDIOFILE", outputFile);

        TMediaPlayer player;
        try {
            PlayAlarm(player, sound_.toLocal8Bit().constData());
            QFAIL("the alarm played without an output");
        } catch (const EMCIDeviceError& error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(mentions), error.what());
        }
        QVERIFY(!player.IsOpen());

        // The next alarm, with an output again, plays as usual.
        output_ = UseFileOutput(dir_);
        // The same player is used again, so a failed opening must leave it able to open.
        PlayAlarm(player, sound_.toLocal8Bit().constData());
        QVERIFY(Audible(ReadOutput(output_)) == MarkedSamples(100, 0));
    }
};

QUORVEL_SOUND_TEST_MAIN(PlayAlarmTest)
#include "PlayAlarmTest.moc"
