#include "ImageWrites.h"

#include "ImageFile.h"
#include "UsableProcessors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <memory>
#include <thread>

namespace dovrik {

namespace {

// Shorter writes show nothing: a box that comes and goes at once only flickers.
constexpr int ProgressDelayMs = 500;

} // namespace

void ImageWrites::write(QWidget* parent, const RenderJob& job, ImageFileFormat format,
                        const std::string& path, std::int32_t pixelsPerInch)
{
    QEventLoop loop;
    std::exception_ptr failure;
    // The job is copied for the thread, which shares its text: typing meanwhile changes the model,
    // not the image being written.
    std::thread writer([job, format, path, pixelsPerInch, &failure, &loop] {
        try {
            writeImageFile(job, format, path, pixelsPerInch, SpecialTarget::Refuse, usableProcessors());
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Busy once the writer runs: a thread that could not start leaves nothing waiting.
    busy_ = true;
    emit busyChanged(true);
    std::unique_ptr<QProgressDialog> progress;
    QTimer showProgress;
    showProgress.setSingleShot(true);
    QObject::connect(&showProgress, &QTimer::timeout, parent, [&progress, parent] {
        progress = std::make_unique<QProgressDialog>(tr("画像を書き出しています…"), QString(), 0, 0, parent);
        progress->setObjectName(QStringLiteral("writeProgress"));
        // Captioned as the error boxes are, with the application's title.
        progress->setWindowTitle(QCoreApplication::applicationName());
        progress->setWindowModality(Qt::NonModal);
        progress->setMinimumDuration(0);
        progress->show();
    });
    showProgress.start(ProgressDelayMs);
    // Until the writer has quit the loop, whatever the loop runs meanwhile (a close, SIGTERM's among
    // them, which saves the settings). The application's end leaves the loop early, or never enters
    // it: the join then waits for the writer, so that the file is whole, or as it was, before the
    // program goes on to end.
    loop.exec();
    writer.join();
    showProgress.stop();
    progress.reset();
    busy_ = false;
    emit busyChanged(false);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace dovrik
