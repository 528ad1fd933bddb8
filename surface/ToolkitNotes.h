// What the toolkit has to say about its own state (a missing XDG_RUNTIME_DIR, a font it substituted)
// is no message of Dovrik's: standard error carries only Dovrik's, which users and scripts read.
#pragma once

namespace dovrik {

// Silences the toolkit's logging categories unless QT_LOGGING_RULES asks for them, since the rules
// of that variable are applied after these (for everything: QT_LOGGING_RULES='*=true'). Called
// before the application object exists, so that its start-up notes are silenced too.
void keepToolkitNotesOffStandardError();

} // namespace dovrik
