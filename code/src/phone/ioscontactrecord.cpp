#include "phone/ioscontactrecord.h"

#include "common/json.h"

namespace qx::ioscontacts {
namespace {

Json::Value ToJson(const FieldRecord& record) {
  Json::Value object(Json::objectValue);
  FieldRecordToJson(record, object);
  return object;
}

Json::Value ToJson(const MultiValueRecord& item) {
  Json::Value object = ToJson(item.row);
  for (const FieldRecord& entry : item.entries) object["entry_n_key"_key].append(ToJson(entry));
  return object;
}

}  // namespace

Json::Value ContactRecordToJson(const ContactRecord& contact) {
  Json::Value object = ToJson(contact.person);
  FieldRecordToJson(contact.extra, object);

  // These three are null when they are empty; the other lists are then left out.
  Json::Value& phones = object["phone_info"_key];
  Json::Value& emails = object["email_info"_key];
  Json::Value& urls = object["url_info"_key];
  for (const FieldRecord& value : contact.values) {
    const Property property = PropertyOf(value);
    (property == Property::Phone   ? phones
     : property == Property::Email ? emails
                                   : urls)
        .append(ToJson(value));
  }

  const auto add_list = [&](Json::StaticString key, const auto& items) {
    for (const auto& item : items) object[key].append(ToJson(item));
  };
  add_list("relate_name_info"_key, contact.related_names);
  add_list("date_info"_key, contact.dates);
  add_list("address_info"_key, contact.addresses);
  add_list("im_info"_key, contact.instant_messages);
  add_list("social_info"_key, contact.social_profiles);
  return object;
}

}  // namespace qx::ioscontacts
