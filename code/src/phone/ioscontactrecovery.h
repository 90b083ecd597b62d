// Finds deleted persons in the address book's full-text search index, which keeps their text.
#pragma once

#include <vector>

#include "job/jobrun.h"
#include "phone/ioscontactrecord.h"

namespace qx::ioscontacts {

// An index that is missing or damaged is logged, and is no failure.
std::vector<ContactRecord> RecoverDeletedContacts(JobRun& run, SqliteDatabase& address_book);

}  // namespace qx::ioscontacts
