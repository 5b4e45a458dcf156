#pragma once

#include <QByteArray>
#include <QString>

// Files the program writes are reported written only when every byte
// reached them. The data goes to the file unbuffered, so a full disk or a
// file-size limit shows at the write (ENOSPC, EFBIG) and not only inside
// a commit that might not report it. On failure a FileError carries `failure`
// as its text and the system's reason (errorString) as its reason.
namespace WholeFile {

// Replaces the file at path with the bytes in one step: a temporary file
// beside it, renamed over it once every byte is written; otherwise the old
// file stays whole. Where the folder may not get a new file but the file
// itself may be written (a read-only folder), the file is written in place.
void replace(const QString &path, const QByteArray &bytes, const QString &failure);

// Writes the bytes into a new file at path; an existing file (or anything
// else of that name) is never touched and gives FileError with the reason
// "exists". A file that could not be written whole is removed again.
void create(const QString &path, const QByteArray &bytes, const QString &failure);

// Whether `create` failed because the name was taken.
bool isTaken(const QString &reason);

} // namespace WholeFile
