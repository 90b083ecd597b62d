#include "personal/calendar/lookups.h"

#include <vector>

#include "common/json.h"
#include "common/lookup.h"

namespace qx::calendar {

Lookups::Lookups(SqliteDatabase& database, ById<Json::Value> attachments)
    : attachments_(std::move(attachments)) {
  _GetCalendars(database);
  _GetLocations(database);
  _GetIdentities(database);
  _GetParticipants(database);
}

std::string Lookups::Address(int64_t event_id, int64_t location_id) const {
  return event_id != 0 ? ValueOf(locations_by_owner_, event_id) : ValueOf(locations_by_row_, location_id);
}

void Lookups::Describe(int64_t event_id, int64_t calendar_id, Json::Value& event) const {
  if (const std::string* title = FindIn(calendar_titles_, calendar_id)) event["calendar"_key] = *title;
  if (const Json::Value* files = FindIn(attachments_, event_id)) event["attachment_files"_key] = *files;
  for (const int64_t identity : ValueOf(participants_, event_id)) {
    if (const std::string* name = FindIn(identity_names_, identity)) event["participants"_key].append(*name);
  }
}

void Lookups::_GetCalendars(SqliteDatabase& database) {
  calendar_titles_ = ReadTextsById(QuerySideTable(database, "SELECT ROWID, title FROM Calendar"));
}

void Lookups::_GetLocations(SqliteDatabase& database) {
  SqliteStatement rows =
      QuerySideTable(database, "SELECT ROWID, title, address, item_owner_id FROM Location");
  while (rows.Next()) {
    std::string place = rows.ColumnText(1);
    if (place.empty()) place = rows.ColumnText(2);
    std::erase(place, '\n');
    if (const int64_t id = rows.ColumnInt64(0); id != 0) locations_by_row_.try_emplace(id, place);
    if (const int64_t owner = rows.ColumnInt64(3); owner != 0) locations_by_owner_.try_emplace(owner, place);
  }
}

// One address often has several identities, of which only some carry the person's name.
void Lookups::_GetIdentities(SqliteDatabase& database) {
  std::unordered_map<std::string, std::string> names_by_address;
  std::vector<std::pair<int64_t, std::string>> unnamed;
  SqliteStatement rows =
      QuerySideTable(database, "SELECT rowid, display_name, address FROM Identity ORDER BY rowid");
  while (rows.Next()) {
    const bool has_name = !rows.ColumnIsNull(1);
    const std::string name = rows.ColumnText(1);
    const std::string address = rows.ColumnText(2);
    if (has_name) names_by_address.try_emplace(address, name);
    const bool is_new = identity_names_.try_emplace(rows.ColumnInt64(0), name).second;
    if (is_new && name.empty() && !address.empty()) unnamed.emplace_back(rows.ColumnInt64(0), address);
  }

  for (const auto& [identity, address] : unnamed) {
    std::string& name = identity_names_[identity] = names_by_address[address];
    const size_t scheme_end = address.find(':');  // as in "mailto:"
    if (name.empty() && scheme_end != std::string::npos) name = address.substr(scheme_end + 1);
  }
}

// The phone's owner is left out of every event, also of those whose own rows do not mark them.
void Lookups::_GetParticipants(SqliteDatabase& database) {
  std::set<int64_t> own_identities;
  SqliteStatement own = QuerySideTable(database, "SELECT identity_id FROM Participant WHERE is_self = 1");
  while (own.Next()) own_identities.insert(own.ColumnInt64(0));

  SqliteStatement rows = QuerySideTable(database, "SELECT owner_id, identity_id FROM Participant");
  while (rows.Next()) {
    const int64_t identity = rows.ColumnInt64(1);
    if (!own_identities.contains(identity)) participants_[rows.ColumnInt64(0)].insert(identity);
  }
}

}  // namespace qx::calendar
