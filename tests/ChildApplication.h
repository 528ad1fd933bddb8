// Runs a test body in a forked child with a desktop application of its own, started as the program
// starts it: a dialog that blocks must not hang the test program, what the dialogs write shows only
// once their application has ended, and the language settings a run reads are read once per process.
#pragma once

#include "DesktopOptions.h"
#include "StartUp.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Well below the kernel's default lease-break time, so that a child waiting on a leased file is
// still waiting when the watchdog ends it.
constexpr unsigned ChildWatchdogSeconds = 30;

struct ChildStart {
    // HOME and XDG_CONFIG_HOME.
    QString home;
    // The language settings, as NAME=VALUE; none of LANGUAGE, LC_ALL, LC_MESSAGES or LANG is set
    // otherwise, so that a child speaks Japanese unless told to, whatever the test runs under.
    std::vector<std::pair<const char*, const char*>> languageSettings = {};
    // The program's arguments after its name, as dovrik reads them (--lang).
    QStringList arguments = {};
};

// Runs body in the child; its failures print as they happen. A watchdog ends a child that has not
// finished after ChildWatchdogSeconds. The parent stays free of Qt's threads, so it may fork.
// Returns "passed", "failed" or how the child ended otherwise.
inline std::string runInChild(const ChildStart& start, const std::function<void()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::alarm(ChildWatchdogSeconds);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", QFile::encodeName(start.home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(start.home));
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            qunsetenv(name);
        for (const auto& [name, value] : start.languageSettings)
            qputenv(name, value);
        {
            std::vector<QByteArray> words{"dovrik"};
            for (const QString& argument : start.arguments)
                words.push_back(argument.toUtf8());
            std::vector<char*> argv;
            argv.reserve(words.size() + 1);
            for (QByteArray& word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            int argc = static_cast<int>(words.size());
            QApplication application(argc, argv.data());
            dovrik::initialiseApplication(
                application, dovrik::languageOfRun(dovrik::parseDesktopOptions(QApplication::arguments())));
            body();
        }
        // A normal end, so that whatever Qt writes as the program ends is written.
        std::fflush(nullptr);
        std::exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return "lost the child";
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "passed" : "failed";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "stopped by the watchdog";
    return "ended by signal " + std::to_string(WTERMSIG(status));
}
