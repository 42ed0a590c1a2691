/*
 * A stream buffer that collects output in a fixed array and hands it to write() when the array is
 * full, on a flush and on destruction. WriteBuffer does all the writing and keeps the first error
 * for OutputFailure to put into words.
 */
#include "cli/CheckedOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

TCheckedOutput::TCheckedOutput(int Descriptor)
    : FDescriptor(Descriptor) {
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

// A failure here can no longer be reported, so flush the stream and check it first.
TCheckedOutput::~TCheckedOutput() { WriteBuffer(); }

TCheckedOutput::int_type TCheckedOutput::overflow(int_type Ch) {
    if (!WriteBuffer()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(Ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(Ch);
        pbump(1);
    }
    return traits_type::not_eof(Ch);
}

int TCheckedOutput::sync() { return WriteBuffer() ? 0 : -1; }

bool TCheckedOutput::WriteBuffer() {
    // After a failure the buffer still holds bytes already written; stopping here keeps them from
    // going out twice.
    if (FError != 0) {
        return false;
    }
    const char* Next = pbase();
    while (Next < pptr()) {
        const ssize_t Written = ::write(FDescriptor, Next, static_cast<std::size_t>(pptr() - Next));
        if (Written < 0 && errno == EINTR) {
            continue;
        }
        if (Written <= 0) {
            FError = Written < 0 ? errno : EIO;
            return false;
        }
        // write() may take only part of the data; the loop goes on with the rest.
        Next += Written;
    }
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    return true;
}

std::string OutputFailure(const std::ostream& Out) {
    const auto* Checked = dynamic_cast<const TCheckedOutput*>(Out.rdbuf());
    if (Checked != nullptr && Checked->ErrorNumber() != 0) {
        return std::strerror(Checked->ErrorNumber());
    }
    return "write error";
}
