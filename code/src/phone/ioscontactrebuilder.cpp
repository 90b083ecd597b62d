#include "phone/ioscontactrebuilder.h"

#include <algorithm>

#include "common/text.h"
#include "phone/ioscontactkeys.h"

namespace qx::ioscontacts {
namespace {

constexpr size_t kShortestNumber = 4;
constexpr size_t kLongestNumber = 99;
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

struct IndexColumn {
  const char* name;
  Property property;
};

constexpr IndexColumn kPhone = {"Phone", Property::Phone};
constexpr IndexColumn kEmail = {"Email", Property::Email};
constexpr IndexColumn kUrl = {"URL", Property::Url};
constexpr IndexColumn kInstantMessage = {"IM", Property::InstantMessage};
constexpr IndexColumn kSocialProfile = {"SocialProfile", Property::RecoveredSocialProfile};
constexpr IndexColumn kRelatedNames = {"RelatedNames", Property::RelatedName};

std::vector<std::string> WordsOf(const FieldRecord& row, IndexColumn column) {
  return SplitByDelimiter(GetTextField(row, column.name), " ");
}

bool IsPhoneNumberText(std::string_view text) {
  return ReplaceString(text, kNoBreakSpace, " ").find_first_not_of("0123456789 #()*+,-;") ==
         std::string::npos;
}

bool HasPhoneNumberLength(std::string_view word) {
  return word.size() >= kShortestNumber && word.size() <= kLongestNumber;
}

bool AllWordsContain(const std::vector<std::string>& words, std::string_view character) {
  return std::ranges::all_of(words, [&](const std::string& word) { return Contains(word, character); });
}

// Rows that were carved from free pages may hold anything.
bool IsValidRecoveredContact(const FieldRecord& row) {
  return std::ranges::any_of(WordsOf(row, kPhone), IsPhoneNumberText) &&
         AllWordsContain(WordsOf(row, kEmail), "@") && AllWordsContain(WordsOf(row, kUrl), ".");
}

FieldRecord MakeItem(Property property) {
  FieldRecord item;
  item.Set("label_name", "default");
  item.Set("property", static_cast<int64_t>(property));
  SetDeletedTag(item);
  return item;
}

FieldRecord MakeValue(Property property, const std::string& value) {
  FieldRecord item = MakeItem(property);
  item.Set("value", value);
  return item;
}

FieldRecord MakeEntry(std::string_view key, std::string_view text) {
  FieldRecord entry;
  entry.Set("entry_key", std::string(key));
  entry.Set("entry", std::string(text));
  return entry;
}

void ParseRecoveredValues(const FieldRecord& row, IndexColumn column, std::vector<FieldRecord>& values) {
  std::unordered_set<std::string> numbers;
  for (const std::string& word : WordsOf(row, column)) {
    if (column.property == Property::Phone && !(HasPhoneNumberLength(word) && numbers.insert(word).second)) {
      continue;
    }
    values.push_back(MakeValue(column.property, word));
  }
}

void ParseRecoveredMultiValues(const FieldRecord& row, IndexColumn column,
                               std::vector<MultiValueRecord>& accounts) {
  for (const std::string& word : WordsOf(row, column)) {
    accounts.push_back(
        {MakeItem(column.property), {MakeEntry("service", "default"), MakeEntry("username", word)}});
  }
}

ContactRecord BuildRecoveredContact(const FieldRecord& row) {
  ContactRecord contact;
  for (const char* name : kNameColumns) contact.person.Set(name, GetTextField(row, name));
  SetDeletedTag(contact.person);
  for (const IndexColumn column : {kPhone, kEmail, kUrl}) ParseRecoveredValues(row, column, contact.values);
  ParseRecoveredValues(row, kRelatedNames, contact.related_names);
  ParseRecoveredMultiValues(row, kInstantMessage, contact.instant_messages);
  ParseRecoveredMultiValues(row, kSocialProfile, contact.social_profiles);

  const std::string address = GetTextField(row, "Address");
  if (const std::string_view street = TrimLeadingSpace(address); !street.empty()) {
    contact.addresses.push_back({MakeItem(Property::Address), {MakeEntry("Street", street)}});
  }
  return contact;
}

KnownValues CollectKnownValues(const ContactRecord& contact) {
  KnownValues known;
  const auto add = [&](IndexColumn column, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) known.emplace(column.property, text);
  };
  for (const IndexColumn column : {kPhone, kEmail, kUrl}) {
    add(column, CollectValues(contact.values, column.property));
  }
  add(kRelatedNames, CollectValues(contact.related_names, kRelatedNames.property));
  add(kInstantMessage, CollectUsernameEntries(contact.instant_messages));
  add(kSocialProfile, CollectUsernameEntries(contact.social_profiles));
  return known;
}

void AppendNewRecoveredValues(const FieldRecord& row, IndexColumn column, const KnownValues& known,
                              std::vector<FieldRecord>& values) {
  for (const std::string& word : WordsOf(row, column)) {
    if (word.empty() || known.contains({column.property, word})) continue;
    if (column.property == Property::Phone && !(HasPhoneNumberLength(word) && IsPhoneNumberText(word))) {
      continue;
    }
    values.push_back(MakeValue(column.property, word));
  }
}

void MergeRecoveredContactValues(const FieldRecord& row, KnownValues& known, ContactRecord& contact) {
  const auto merge_values = [&](IndexColumn column, std::vector<FieldRecord>& values) {
    const size_t first_new = values.size();
    AppendNewRecoveredValues(row, column, known, values);
    for (size_t i = first_new; i < values.size(); ++i) {
      known.emplace(column.property, GetTextField(values[i], "value"));
    }
  };
  for (const IndexColumn column : {kPhone, kEmail, kUrl}) merge_values(column, contact.values);
  merge_values(kRelatedNames, contact.related_names);

  // The further user names of a row go together into one item that has no members of its own.
  const auto merge_accounts = [&](IndexColumn column, std::vector<MultiValueRecord>& accounts) {
    MultiValueRecord item;
    AppendNewRecoveredValues(row, column, known, item.entries);
    if (!item.entries.empty()) accounts.push_back(std::move(item));
  };
  merge_accounts(kInstantMessage, contact.instant_messages);
  merge_accounts(kSocialProfile, contact.social_profiles);
}

}  // namespace

void ContactRebuilder::Add(const FieldRecord& row) {
  if (!IsValidRecoveredContact(row)) return;
  std::string values;
  for (const IndexColumn column : {kPhone, kEmail, kUrl, kInstantMessage, kSocialProfile, kRelatedNames}) {
    values += GetTextField(row, column.name);
  }
  const bool has_new_values = seen_values_.insert(std::move(values)).second;
  const auto [position, has_new_name] = positions_.try_emplace(BuildContactNameKey(row), contacts_.size());
  if (has_new_name) {
    contacts_.push_back(BuildRecoveredContact(row));
  } else if (has_new_values) {
    // Every number that was saved without a name comes here, so the contact may grow very long.
    ContactRecord& contact = contacts_[position->second];
    const auto [known, is_second_row] = known_values_.try_emplace(position->second);
    if (is_second_row) known->second = CollectKnownValues(contact);
    MergeRecoveredContactValues(row, known->second, contact);
  }
}

}  // namespace qx::ioscontacts
