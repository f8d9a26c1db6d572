/*
 * Builds the surroundings a window test runs in. ShowNewWindow is the main path: it clears the
 * process-wide values, writes a sound file into the test application's scratch folder, then
 * constructs, publishes and shows a window before waiting for it to become active. The helpers
 * after it send input to a window or read its picture back.
 */
#include "WindowFixture.h"

#include "app/WavPath.h"
#include "core/CountdownEngine.h"
#include "core/TimeValues.h"
#include "tools/WaveFile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

TestApplication::TestApplication(int& argc, char** argv)
    : TApplication(argc, argv)
{
    programPath = folder.filePath(QStringLiteral("quorvel.bin")).toStdString();
    SetTitle(QStringLiteral("Quorvel"));
    RecordBoxes();
}

void TestApplication::RecordBoxes()
{
    // The presenter captures this, so the application object has to outlive every box shown
    // through it.
    SetBoxPresenter([this](const MessageBoxRequest& request) { boxes.push_back(request); });
}

std::string TestApplication::SoundPath() const
{
    return folder.filePath(QStringLiteral("quorvel.wav")).toStdString();
}

std::string TestApplication::WriteSound(double seconds) const
{
    constexpr std::uint32_t rate = 22050;
    // The cast drops a partial sample: the default 0.05 seconds at 22050 gives 1102.5, so 1102
    // samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i]
            = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 880.0 * static_cast<double>(i) / rate));
    const std::string path = SoundPath();
    WriteWholeFile(path, WaveFileBytes(1, rate, samples));
    return path;
}

TestApplication& TheTestApplication()
{
    // The cast is unchecked: it holds only while the running application was created as a
    // TestApplication.
    return static_cast<TestApplication&>(TApplication::Instance());
}

void ResetProcessValues()
{
    AdjustTime = {};
    RemainTime = {};
    MeasuredStep = 0;
    LastTickTime = 0;
    std::fill(std::begin(WavPath), std::end(WavPath), '\0');
    FTimer = nullptr;
}

std::unique_ptr<TFTimer> ShowNewWindow()
{
    ResetProcessValues();
    TestApplication& app = TheTestApplication();
    app.WriteSound();
    auto form = std::make_unique<TFTimer>(app);
    // FTimer only borrows the window, which the caller owns through the returned pointer. It is
    // set before AfterConstruction, so code run from there on can already reach the window through
    // it.
    FTimer = form.get();
    form->AfterConstruction();
    form->show();
    form->activateWindow();
    // A timeout only logs a warning, and the window is returned all the same.
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

void RightClick(QWidget* widget, QPoint at)
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    // sendEvent delivers before it returns, which is what allows the event to live on the stack.
    QApplication::sendEvent(widget, &request);
}

QImage GrabClient(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int RunWindowTest(QObject& test, int argc, char** argv)
{
    return QTest::qExec(&test, argc, argv);
}
