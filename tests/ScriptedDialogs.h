// A stand-in for the user at every modal dialog: each picker returns what the test put in place,
// or cancels, and error boxes are recorded instead of shown.
#pragma once

#include "Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

using namespace dovrik;

class ScriptedDialogs : public UserDialogs {
public:
    std::optional<FontDescription> pickFont(QWidget*, const FontDescription&, std::int32_t) override
    {
        ++opened;
        return font;
    }
    std::optional<Color> pickColor(QWidget*, Color) override
    {
        ++opened;
        return color;
    }
    std::optional<QString> pickSaveFile(QWidget*, SaveDialogState& state) override
    {
        ++opened;
        seenFileNames.push_back(state.fileName);
        if (savePath)
            state.fileName = *savePath;
        return savePath;
    }
    std::optional<ExportDialogState> pickExportFile(QWidget*, const ExportDialogState& start) override
    {
        ++opened;
        seenExportStarts.push_back(start);
        if (exportChoices.empty())
            return std::nullopt;
        const ExportDialogState choice = exportChoices.front();
        exportChoices.pop_front();
        return choice;
    }
    std::optional<QString> pickTextFile(QWidget*, const QString& start, bool forSaving) override
    {
        seenTextStarts.push_back({start, forSaving});
        if (textChoices.empty())
            return std::nullopt;
        const QString choice = textChoices.front();
        textChoices.pop_front();
        return choice;
    }
    std::optional<QString> pickPatternFile(QWidget*, const QString& start) override
    {
        seenPatternStarts.push_back(start);
        return patternChoice;
    }
    bool confirmReplace(QWidget*, const QString& path) override
    {
        replaceQuestions.push_back(path);
        return replaceAnswer;
    }
    void showError(QWidget*, const QString& caption, const QString& message) override
    {
        if (atError)
            atError();
        captions.push_back(caption);
        errors.push_back(message);
    }

    std::optional<QString> patternChoice;
    std::vector<QString> seenPatternStarts;
    std::optional<FontDescription> font;
    std::optional<Color> color;
    std::optional<QString> savePath;
    // What the export dialogs return, one after the other; once none is left, they are cancelled.
    std::deque<ExportDialogState> exportChoices;
    // What the text dialogs return, one after the other, and what each started with and whether it
    // saved.
    std::deque<QString> textChoices;
    std::vector<std::pair<QString, bool>> seenTextStarts;
    bool replaceAnswer = false;
    int opened = 0;
    QStringList seenFileNames;
    // What each export dialog started with, and the files the user was asked about replacing.
    std::vector<ExportDialogState> seenExportStarts;
    QStringList replaceQuestions;
    // The error boxes shown, in order: their captions and their messages.
    QStringList captions;
    QStringList errors;
    // Called as each error box opens, to look at the program while it is shown.
    std::function<void()> atError;
};
