// The README's examples run as a reader pastes them: every `sh` code block that calls dovrik-render
// runs in an empty folder with the build's dovrik-render first on the PATH, and ends with exit code 0;
// a file it writes under the name of one of the README's pictures in docs/ has that picture's pixels.
#include "FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct CodeBlock {
    int firstLine; // in the README, counted from 1
    std::string language;
    std::vector<std::string> lines;
};

// The fenced blocks and the indented ones (four spaces after a blank line), in the README's order.
std::vector<CodeBlock> codeBlocks(const std::string& markdown)
{
    std::vector<CodeBlock> blocks;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < markdown.size();) {
        const std::size_t end = std::min(markdown.find('\n', start), markdown.size());
        lines.push_back(markdown.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("```")) {
            CodeBlock block{static_cast<int>(i + 2), lines[i].substr(3), {}};
            for (++i; i < lines.size() && !lines[i].starts_with("```"); ++i)
                block.lines.push_back(lines[i]);
            blocks.push_back(std::move(block));
        } else if (lines[i].starts_with("    ") && (i == 0 || lines[i - 1].empty())) {
            CodeBlock block{static_cast<int>(i + 1), {}, {}};
            for (; i < lines.size() && (lines[i].starts_with("    ") || lines[i].empty()); ++i)
                block.lines.push_back(lines[i].empty() ? lines[i] : lines[i].substr(4));
            blocks.push_back(std::move(block));
            --i; // the line that ended the block may open the next one
        }
    }
    return blocks;
}

bool callsRenderer(const std::string& line)
{
    return line.starts_with("dovrik-render ");
}

// A usage line shows the options' shape, with brackets or alternatives, and is no command to run.
bool isUsage(const std::string& line)
{
    return line.find(" [") != std::string::npos || line.find(" | -") != std::string::npos;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

// Every frame of a picture (one for a still image), in one format, so that pixels compare whatever
// the file's encoding.
std::vector<QImage> framesOf(const QString& path)
{
    QImageReader reader(path);
    std::vector<QImage> frames;
    for (QImage frame; reader.read(&frame);)
        frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    return frames;
}

const QString Readme = QStringLiteral(DOVRIK_SOURCE_DIR "/README.md");

TEST(ReadmeExamples, EveryCommandLineRunsInAnEmptyFolderAndDrawsItsPicture)
{
    const std::vector<CodeBlock> blocks = codeBlocks(readBytes(Readme.toStdString()));
    const QDir docs(QStringLiteral(DOVRIK_SOURCE_DIR "/docs"));
    int examples = 0;
    int pictures = 0;
    for (const CodeBlock& block : blocks) {
        const std::string where = "README.md:" + std::to_string(block.firstLine);
        bool runnable = false;
        for (const std::string& line : block.lines) {
            if (!callsRenderer(line))
                continue;
            runnable = true;
            // Only the sh blocks run; a command line anywhere else would escape this test.
            EXPECT_TRUE(block.language == "sh" || isUsage(line))
                << where << ": a dovrik-render command outside an sh block: " << line;
        }
        if (!runnable || block.language != "sh")
            continue;
        ++examples;

        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PATH"_s, QFileInfo(QStringLiteral(DOVRIK_RENDER_PATH)).absolutePath() +
                                          u":/usr/bin:/bin"_s);
        // As a reader's terminal has it: no platform chosen for the tool, which needs none.
        environment.remove(u"QT_QPA_PLATFORM"_s);
        environment.remove(u"DISPLAY"_s);
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        shell.setProcessEnvironment(environment);
        shell.start(u"/bin/bash"_s,
                    {u"-e"_s, u"-o"_s, u"pipefail"_s, u"-c"_s, QString::fromStdString(joined(block.lines))});
        ASSERT_TRUE(shell.waitForFinished(120000)) << where;
        EXPECT_EQ(shell.exitCode(), 0) << where << ":\n"
                                       << joined(block.lines) << shell.readAllStandardError().toStdString();

        for (const QFileInfo& written : QDir(folder.path()).entryInfoList(QDir::Files)) {
            if (!docs.exists(written.fileName()))
                continue;
            ++pictures;
            const std::vector<QImage> drawn = framesOf(written.filePath());
            const std::vector<QImage> shown = framesOf(docs.filePath(written.fileName()));
            EXPECT_FALSE(drawn.empty()) << where << ": " << written.fileName().toStdString();
            EXPECT_TRUE(drawn == shown)
                << where << ": " << written.fileName().toStdString() << " differs from the picture in docs/";
        }
    }
    // The parse itself is checked here: a README whose blocks it missed would pass empty.
    EXPECT_GT(examples, 0);
    EXPECT_GT(pictures, 0);
}

} // namespace
