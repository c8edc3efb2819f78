/*
 * Writes a file through QSaveFile, so the target is replaced only when the write is committed. The
 * caller's writer fills the device. A refusal, a writer failure, a device error or a failed commit
 * each comes back as one message made of the lead, the path and the reason. Success returns
 * nothing.
 */
#include "files/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kavinor {

std::optional<std::string> WriteFileWhole(const QString& path, const std::string& failureLead,
                                          const std::function<std::optional<std::string>(QIODevice& device)>& write)
{
    const auto failure = [&](const std::string& why) {
        return failureLead + " в файл «" + path.toStdString() + "»: " + why;
    };
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) return failure("это не обычный файл, он оставлен как был");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure("файл нельзя создать (" + file.errorString().toStdString() + ")");
    // Cancelling means commit is never reached, so the temporary file is dropped and the old
    // target stays as it was.
    if (const std::optional<std::string> why = write(file)) {
        file.cancelWriting();
        return failure(*why);
    }
    // A short write leaves the device in error without a word from the writer.
    if (file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return failure(kWriteInterrupted);
    }
    // Commit is the one step that replaces the target.
    if (!file.commit())
        return failure("запись не завершена (" + file.errorString().toStdString() + "), прежний файл не изменён");
    return std::nullopt;
}

}  // namespace kavinor
