#include "phone/androidcontactkinds.h"

#include <algorithm>
#include <string>

namespace qx::androidcontacts {
namespace {

constexpr std::string_view kMimeTypePrefix = "vnd.android.cursor.item/";

// Each from type number 1 on. Hosts compare these texts, so their spelling stays.
constexpr std::string_view EmailTypeLabels[] = {"home", "work", "other", "mobile"};
constexpr std::string_view ImTypeLabels[] = {"home", "work", "other"};
constexpr std::string_view NicknameTypeLabels[] = {"default", "other_name", "maiden_name", "short_name",
                                                   "initials"};
constexpr std::string_view PhoneTypeLabels[] = {
    "home",     "mobile",  "work",         "fax_work",   "fax_home",  "pager",     "other",
    "callback", "car",     "company_main", "isdn",       "main",      "other_fax", "radio",
    "telex",    "tty_tdd", "work_mobile",  "work_pager", "assistant", "mms"};
constexpr std::string_view OrganizationTypeLabels[] = {"work", "other"};
constexpr std::string_view RelationTypeLabels[] = {
    "assistant", "brother", "child",   "ddmestic_partner", "father",   "friend", "manager",
    "mother",    "parent",  "partner", "referred_by",      "relative", "sister", "spouse"};
constexpr std::string_view EventTypeLabels[] = {"aniversary", "other", "birthday"};
constexpr std::string_view WebsiteTypeLabels[] = {"homepage", "blog", "profile", "home",
                                                  "work",     "ftp",  "other"};

constexpr ContactKind ContactMimeColumnMap[] = {
    {"name",
     "data1 AS display_name, data2 AS given_name, data3 AS family_name, data4 AS prefix, "
     "data5 AS middle_name, data6 AS suffix, data10 AS full_name_style"},
    {"email_v2", "data1 AS address, data2 AS type, data3 AS custom_type, data4 AS display_name",
     EmailTypeLabels},
    {"im", "data1 AS data, data2 AS type, data3 AS custom_type, data5 AS protocol, data6 AS custom_protocol",
     ImTypeLabels},
    {"nickname", "data1 AS name, data2 AS type, data3 AS custom_type", NicknameTypeLabels},
    {"phone_v2", "data1 AS number, data2 AS type, data3 AS custom_type, data4 AS normalized_number",
     PhoneTypeLabels},
    {"postal-address_v2",
     "data1 AS formatted_address, data2 AS type, data3 AS custom_type, data4 AS street, data5 AS pobox, "
     "data6 AS neighborhood, data7 AS city, data8 AS region, data9 AS postcode, data10 AS country",
     ImTypeLabels},
    {"organization",
     "data1 AS company, data2 AS type, data3 AS custom_type, data4 AS title, data5 AS department, "
     "data6 AS job_description, data7 AS symbol, data9 AS office_location",
     OrganizationTypeLabels},
    {"relation", "data1 AS name, data2 AS type, data3 AS custom_type", RelationTypeLabels},
    {"contact_event", "data1 AS start_date, data2 AS type, data3 AS custom_type", EventTypeLabels},
    {kPhotoKind, "data15"},
    {"note", "data1 AS note"},
    {"group_membership", "data1 AS group_row_id"},
    {"website", "data1 AS url, data2 AS type, data3 AS custom_type", WebsiteTypeLabels},
    {"sip_address", "data1 AS sip_address, data2 AS type, data3 AS custom_type", ImTypeLabels},
    {"identity", "data1 AS identity, data2 AS namespace"},
};

}  // namespace

const ContactKind* FindContactKind(std::string_view mime_type) {
  if (!mime_type.starts_with(kMimeTypePrefix)) return nullptr;
  mime_type.remove_prefix(kMimeTypePrefix.size());
  const auto* kind = std::ranges::find(ContactMimeColumnMap, mime_type, &ContactKind::name);
  return kind != std::end(ContactMimeColumnMap) ? kind : nullptr;
}

std::string_view FindTypeLabel(const ContactKind& kind, std::string_view number) {
  for (size_t i = 0; i < kind.type_labels.size(); ++i) {
    if (number == std::to_string(i + 1)) return kind.type_labels[i];
  }
  return {};
}

}  // namespace qx::androidcontacts
