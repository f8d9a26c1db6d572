#pragma once

#include "platform/WaveAudioDevice.h"

#include <QTest>

// The main of a test that plays sound: the process is prepared for the
// wave-audio device first, before Qt or SDL starts a thread, as the program's
// own main does.
#define QUORVEL_SOUND_TEST_MAIN(TestObject)                                                                            \
    QTEST_MAIN_WRAPPER(TestObject, WaveAudioDevice::PrepareProcess(); QTEST_QAPP_SETUP(QCoreApplication))
