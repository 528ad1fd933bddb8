// The real toolkit dialogs behind UserDialogs. Each test runs them in a forked child with an application
// of its own: a dialog that blocks must not hang the test program, and what the dialogs write shows
// only once their application has ended.
#include "Dialogs.h"
#include "ChildApplication.h"
#include "QStringPrinter.h"
#include "StartUp.h"
#include "TableRows.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

// Answers the modal dialog that the next call opens, once it shows, as the user would.
template <typename Dialog> void answerNext(std::function<void(Dialog&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            answer(*dialog);
        else
            ADD_FAILURE() << "no dialog to answer"; // the watchdog ends the child
    });
}

// The dialog's own accept, which QFileDialog makes protected.
void accept(QDialog& dialog)
{
    dialog.accept();
}

// Opens the save dialog on folder with all files shown, as typing folder/x.bmp into it does, and
// cancels it once its file list has taken in the whole folder; inspect sees the list first. The
// dialog's end waits for the thread that gathers the file list, so a file that blocks anywhere in the
// listing blocks here.
void browseWithSaveDialog(const QString& folder, const std::function<void(QFileSystemModel&)>& inspect = {})
{
    answerNext<QFileDialog>([&](QFileDialog& dialog) {
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                         [&dialog, model, &folder, &inspect](const QString& path) {
                             if (path != folder)
                                 return;
                             if (inspect)
                                 inspect(*model);
                             dialog.reject();
                         });
    });
    SaveDialogState state;
    state.fileName = folder + u"/x.bmp"_s;
    state.filterIndex = 1;
    EXPECT_EQ(UserDialogs().pickSaveFile(nullptr, state), std::nullopt);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file under a write lease of this process: whoever else opens it waits until the lease is let go
// or the kernel's lease-break time (45 seconds unless changed) has passed, root too, as with a file on
// a share that no longer answers.
class LeasedFile {
public:
    explicit LeasedFile(const QString& path)
    {
        writeFile(path, "a line\n");
        descriptor_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        // The kernel tells the holder of a lease that someone waits with SIGIO, which would end it.
        oldHandler_ = std::signal(SIGIO, SIG_IGN);
        held_ = descriptor_ >= 0 && ::fcntl(descriptor_, F_SETLEASE, F_WRLCK) == 0;
    }
    LeasedFile(const LeasedFile&) = delete;
    LeasedFile& operator=(const LeasedFile&) = delete;
    ~LeasedFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        std::signal(SIGIO, oldHandler_);
    }
    bool held() const { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
    void (*oldHandler_)(int) = SIG_DFL;
};

// The names of the files (not folders) opened in folder, by anyone, from now until Opened.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(descriptor_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { ::close(descriptor_); }

    std::set<std::string> opened() const
    {
        std::set<std::string> names;
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = ::read(descriptor_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names.insert(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int descriptor_;
};

const QByteArray pngStart("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
const QByteArray bmpStart("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0", 16);

class SaveDialogTest : public testing::Test {
protected:
    QTemporaryDir home_;
    QTemporaryDir folder_;
};

TEST_F(SaveDialogTest, ListsAFolderWhoseFilesKeepAReaderWaiting)
{
    const LeasedFile stuck(folder_.filePath(u"stuck"_s));
    ASSERT_TRUE(stuck.held()) << "the file system of " << folder_.path().toStdString() << " takes no lease";
    // A FIFO without a writer, and a link to it whose name tells nothing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder_.filePath(u"pipe"_s)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"pipe"_s, folder_.filePath(u"pipe.link"_s)));

    const auto browse = [this] { browseWithSaveDialog(folder_.path()); };
    EXPECT_EQ(runInChild({home_.path()}, browse), "passed");
}

TEST_F(SaveDialogTest, NamesFileTypesByTheNameAndOpensNoFile)
{
    writeFile(folder_.filePath(u"picture.png"_s), bmpStart);
    writeFile(folder_.filePath(u"data.zzq"_s), pngStart);
    writeFile(folder_.filePath(u"notes"_s), pngStart);
    ASSERT_TRUE(QDir(folder_.path()).mkdir(u"sub"_s));
    const OpenWatch watch(folder_.path());

    const auto browse = [this] {
        const QString png = QMimeDatabase().mimeTypeForName(u"image/png"_s).comment();
        browseWithSaveDialog(folder_.path(), [this, &png](QFileSystemModel& model) {
            const auto type = [this, &model](const char* name) {
                const QModelIndex index = model.index(folder_.filePath(QString::fromUtf8(name)));
                EXPECT_TRUE(index.isValid()) << name << " is not in the list";
                return model.type(index);
            };
            EXPECT_EQ(type("picture.png"), png);
            const QString unknownName = type("data.zzq");
            EXPECT_FALSE(unknownName.isEmpty());
            EXPECT_NE(unknownName, png);
        });
    };
    EXPECT_EQ(runInChild({home_.path()}, browse), "passed");
    EXPECT_EQ(watch.opened(), std::set<std::string>{});
}

// A name with wildcards, as the dialog first shows ("*.bmp"), filters the list when confirmed, as in
// the desktops' own save dialogs; it is never the name of a file to write.
TEST_F(SaveDialogTest, ANameWithWildcardsFiltersTheListInsteadOfBeingChosen)
{
    const auto run = [this] {
        answerNext<QFileDialog>([this](QFileDialog& dialog) {
            auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* files = dialog.findChild<QFileSystemModel*>();
            ASSERT_NE(nameEdit, nullptr);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(nameEdit->text(), u"*.bmp"_s);
            accept(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(files->nameFilters(), QStringList{u"*.bmp"_s});

            nameEdit->setText(folder_.filePath(u"sub/*.png;*.jp?g"_s));
            accept(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(files->nameFilters(), (QStringList{u"*.png"_s, u"*.jp?g"_s}));
            EXPECT_EQ(dialog.directory().absolutePath(), folder_.filePath(u"sub"_s));

            nameEdit->setText(QStringLiteral("pair.bmp"));
            accept(dialog);
        });
        SaveDialogState state;
        state.fileName = folder_.filePath(u"*.bmp"_s);
        EXPECT_EQ(UserDialogs().pickSaveFile(nullptr, state), folder_.filePath(u"sub/pair.bmp"_s));
    };
    ASSERT_TRUE(QDir(folder_.path()).mkdir(u"sub"_s));
    EXPECT_EQ(runInChild({home_.path()}, run), "passed");
}

TEST_F(SaveDialogTest, ExportOffersTheImageTypesAndReturnsTheNameAsTyped)
{
    const auto run = [this] {
        answerNext<QFileDialog>([this](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"書き出し"_s);
            EXPECT_EQ(
                dialog.nameFilters(),
                (QStringList{u"PNG 画像 (*.png)"_s, u"JPEG 画像 (*.jpg *.jpeg)"_s, u"ビットマップ (*.bmp)"_s,
                             u"JPS ステレオ画像 (*.jps)"_s, u"PNS ステレオ画像 (*.pns)"_s,
                             u"ウィグル GIF アニメーション (*.gif)"_s, u"MPO ステレオ画像 (*.mpo)"_s}));
            EXPECT_EQ(dialog.selectedNameFilter(), u"JPS ステレオ画像 (*.jps)"_s);
            EXPECT_EQ(dialog.directory().absolutePath(), folder_.path());
            // Export asks about an existing file itself, once the name is final.
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
            dialog.selectNameFilter(u"JPEG 画像 (*.jpg *.jpeg)"_s);
            dialog.selectFile(folder_.filePath(u"pair"_s));
            accept(dialog);
        });
        const auto chosen =
            UserDialogs().pickExportFile(nullptr, ExportDialogState{folder_.filePath(u"old.jps"_s), 3});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->fileName, folder_.filePath(u"pair"_s));
        EXPECT_EQ(chosen->filterIndex, 1);
    };
    EXPECT_EQ(runInChild({home_.path()}, run), "passed");
}

// Folders of the system in which a read may never return: /proc/kmsg for root.
class SystemFolderTest : public testing::TestWithParam<const char*> {};

TEST_P(SystemFolderTest, ListsWithoutWaiting)
{
    const QTemporaryDir home;
    const QString folder = QString::fromUtf8(GetParam());
    const auto browse = [&folder] { browseWithSaveDialog(folder); };
    EXPECT_EQ(runInChild({home.path()}, browse), "passed");
}

INSTANTIATE_TEST_SUITE_P(Folders, SystemFolderTest, testing::Values("/proc", "/dev"),
                         [](const auto& instance) { return std::string(instance.param + 1); });

// Every entry under folder, with the content of each file. Caches that libraries keep under .cache
// (fontconfig's, when the system's are stale) are no memory of the dialogs and are left out.
std::map<std::string, std::string> entries(const QString& folder)
{
    std::map<std::string, std::string> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(folder + QStringLiteral("/.cache")))
            continue;
        QFile file(path);
        entries[path.toStdString()] = it.fileInfo().isFile() && file.open(QIODevice::ReadOnly)
                                          ? file.readAll().toStdString()
                                          : "(folder)";
    }
    return entries;
}

struct ConfigFolder {
    const char* name;
    bool holdsEarlierQtFile; // what Qt's dialogs wrote at an earlier run, before Dovrik kept them off
};

void PrintTo(const ConfigFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

class DialogMemoryTest : public testing::TestWithParam<ConfigFolder> {};

TEST_P(DialogMemoryTest, LastsForTheRunAndLeavesTheConfigFolderAsItWas)
{
    const QTemporaryDir home;
    const QTemporaryDir pictures;
    const QTemporaryDir earlier;
    const QColor earlierColor(0, 255, 0);
    if (GetParam().holdsEarlierQtFile) {
        const QByteArray url = QUrl::fromLocalFile(earlier.path()).toEncoded();
        writeFile(home.filePath(u"QtProject.conf"_s), "[FileDialog]\nlastVisited=" + url +
                                                          "\nviewMode=List\n\n[Qt]\ncustomColors\\0=" +
                                                          QByteArray::number(earlierColor.rgba()) + "\n");
    }
    const auto before = entries(home.path());
    const QString chosen = pictures.filePath(u"pair.bmp"_s);
    const QColor custom(12, 34, 56);

    const auto run = [&] {
        UserDialogs dialogs;
        EXPECT_NE(QColorDialog::customColor(0).rgb(), earlierColor.rgb());
        SaveDialogState state;
        answerNext<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_NE(dialog.directory().absolutePath(), earlier.path());
            EXPECT_EQ(dialog.viewMode(), QFileDialog::Detail); // Qt's default
            dialog.selectFile(chosen);
            accept(dialog);
        });
        EXPECT_EQ(dialogs.pickSaveFile(nullptr, state), chosen);
        // The next save starts in the folder of the last one.
        answerNext<QFileDialog>([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.directory().absolutePath(), pictures.path());
            dialog.reject();
        });
        EXPECT_EQ(dialogs.pickSaveFile(nullptr, state), std::nullopt);

        answerNext<QColorDialog>([&](QColorDialog& dialog) {
            QColorDialog::setCustomColor(0, custom);
            dialog.setCurrentColor(custom);
            accept(dialog);
        });
        EXPECT_EQ(dialogs.pickColor(nullptr, Color::Black), Color::rgb(12, 34, 56));
        // Custom colours stay for the rest of the run.
        answerNext<QColorDialog>([&](QColorDialog& dialog) {
            EXPECT_EQ(QColorDialog::customColor(0).rgb(), custom.rgb());
            dialog.reject();
        });
        EXPECT_EQ(dialogs.pickColor(nullptr, Color::Black), std::nullopt);
    };
    EXPECT_EQ(runInChild({home.path()}, run), "passed");
    EXPECT_EQ(entries(home.path()), before);
}

const ConfigFolder configFolders[] = {
    {"Empty", false},
    {"WithEarlierQtFile", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, DialogMemoryTest, testing::ValuesIn(configFolders), RowName);

} // namespace
