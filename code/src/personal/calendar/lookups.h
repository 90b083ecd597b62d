// What the calendar keeps about an event outside its row: its calendar, its place and the people invited.
#pragma once

#include <json/value.h>

#include <set>

#include "common/sqlite/sidetable.h"

namespace qx::calendar {

class Lookups {
 public:
  Lookups(SqliteDatabase& database, ById<Json::Value> attachments);

  // On one line; empty when the event has no place.
  std::string Address(int64_t event_id, int64_t location_id) const;

  // Sets those of "calendar", "attachment_files" and "participants" that the event has.
  void Describe(int64_t event_id, int64_t calendar_id, Json::Value& event) const;

 private:
  void _GetCalendars(SqliteDatabase& database);
  void _GetLocations(SqliteDatabase& database);
  void _GetIdentities(SqliteDatabase& database);
  void _GetParticipants(SqliteDatabase& database);

  ById<Json::Value> attachments_;
  ById<std::string> calendar_titles_;
  ById<std::string> locations_by_row_;
  ById<std::string> locations_by_owner_;
  ById<std::string> identity_names_;
  ById<std::set<int64_t>> participants_;  // event to identities
};

}  // namespace qx::calendar
