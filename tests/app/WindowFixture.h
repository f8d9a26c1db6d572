#pragma once

#include "app/Timer_1.h"
#include "platform/Application.h"

#include <QPoint>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

// The application object as the window tests use it: the program file
// "lives" in a scratch folder (so its sound can be put there or taken away),
// and message boxes are recorded instead of shown, unless a test asks for
// real ones.
class TestApplication : public TApplication
{
public:
    TestApplication(int& argc, char** argv);

    std::string ExeName() const override { return programPath; }

    // Boxes recorded since the last Clear.
    std::vector<MessageBoxRequest> boxes;
    void RecordBoxes();
    void ShowRealBoxes() { SetBoxPresenter(nullptr); }

    QTemporaryDir folder;
    std::string programPath;
    // The sound beside the program: a short 16-bit chime of `seconds`.
    std::string WriteSound(double seconds = 0.05) const;
    std::string SoundPath() const;
};

TestApplication& TheTestApplication();

// Every process-wide value as the process starts: the time records, the
// step mode and last tick, the sound's path all zero, and no window.
void ResetProcessValues();

// A freshly built window, placed and shown, active, as start-up leaves it:
// the process-wide values are reset first, so that no case sees what an
// earlier one left behind.
std::unique_ptr<TFTimer> ShowNewWindow();

// What a right click delivers: the widget under the pointer gets the menu
// request first, and its parents when it ignores it.
void RightClick(QWidget* widget, QPoint at);

// The window's QPixmap grabbed as an image at one pixel per pixel.
QImage GrabClient(QWidget& window);

// Runs a test object under the test application; `argv` is the test's own.
int RunWindowTest(QObject& test, int argc, char** argv);
