/*
 * Ends messages with a period, judging by the last byte.
 */
#include "UserMessage.h"

namespace dovrik {

std::string withFinalPeriod(const std::string& message)
{
    // Uncast, bytes from 0x80 would be negative where char is signed.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= static_cast<unsigned char>('.'))
        return message;
    return message + ".";
}

} // namespace dovrik
