// Writes a surface as an uncompressed Windows bitmap, at the surface's own bit count.
#pragma once

#include "export/DibView.h"

#include <stdexcept>
#include <string>

// "ファイル %s を作成できません": the file could not be created.
class EFCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "ストリームへの書き込みエラー": a write transferred fewer bytes than asked.
class EWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pixels could not be brought into device-independent form.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates (or truncates) the file at path first, then writes headers, masks, colour table and the
// bottom-up, 4-byte padded pixel rows. A source without pixels leaves an empty file. Throws the
// errors above; whatever was written before a failed write stays on disk. An indexed view without a
// colour table gets a grey ramp of 2^BitCount entries. A view that breaks DibView's rules (negative
// or mismatched size, bad bit count, oversized table, overlapping rows) is std::invalid_argument.
void WriteBitmapFile(const BitmapSource& surface, const std::string& path);
