// A stand-in for the user at every modal dialog: each picker returns what the test put in place,
// or cancels, and error boxes are recorded instead of shown.
#pragma once

#include "Dialogs.h"

#include <QString>
#include <QStringList>

#include <optional>

using namespace dovrik;

class ScriptedDialogs : public UserDialogs {
public:
    std::optional<FontDescription> PickFont(QWidget*, const FontDescription&, std::int32_t) override
    {
        ++Opened;
        return Font;
    }
    std::optional<TColor> PickColor(QWidget*, TColor) override
    {
        ++Opened;
        return Color;
    }
    std::optional<QString> PickSaveFile(QWidget*, SaveDialogState& state) override
    {
        ++Opened;
        SeenFileNames.push_back(state.FileName);
        if (SavePath)
            state.FileName = *SavePath;
        return SavePath;
    }
    void ShowError(QWidget*, const QString& caption, const QString& message) override
    {
        Captions.push_back(caption);
        Errors.push_back(message);
    }

    std::optional<FontDescription> Font;
    std::optional<TColor> Color;
    std::optional<QString> SavePath;
    int Opened = 0;
    QStringList SeenFileNames;
    // The error boxes shown, in order: their captions and their messages.
    QStringList Captions;
    QStringList Errors;
};
