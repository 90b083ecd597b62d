// The owner of the account and their friends.
#pragma once

#include <map>
#include <string>

#include "job/jobrun.h"

namespace qx::kakaotalk {

struct KakaoUser {
  std::string nick_name;
  std::string phone_number;
};

class Users {
 public:
  Users(JobRun& run, SqliteDatabase& talk_db);

  // In decimal; empty when the database names no owner.
  const std::string& self_id() const { return self_id_; }

  // A stranger has neither name nor number.
  KakaoUser Find(int64_t id) const;

 private:
  void GetSelfID(SqliteDatabase& talk_db);
  void GetUserInfo(JobRun& run, SqliteDatabase& talk_db);

  std::string self_id_;
  std::map<int64_t, KakaoUser> users_;
};

}  // namespace qx::kakaotalk
