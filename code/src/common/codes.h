// The codes that exports, handlers and job steps answer.
#pragma once

#include <cstdint>

#include "QXDataPackageSDK.h"

namespace qx {

enum class SdkResult : int32_t {
  Ok = QX_OK,
  FilterRequestNotJson = QX_FILTER_REQUEST_NOT_JSON,
  ParamError = QX_PARAM_ERROR,
  JobDoneOrHandleError = QX_JOB_DONE_OR_HANDLE_ERROR,
  LoadConfigError = QX_LOAD_CONFIG_ERROR,
  AnalyseError = QX_ANALYSE_ERROR,
  JsonParseError = QX_JSON_PARSE_ERROR,
  OpenDbError = QX_OPEN_DB_ERROR,
  SqlPrepareError = QX_SQL_PREPARE_ERROR,
  SqlBindError = QX_SQL_BIND_ERROR,
  SqlStepError = QX_SQL_STEP_ERROR,
  PlistParseError = QX_PLIST_PARSE_ERROR,
  FilterError = QX_FILTER_ERROR,
  Stopped = QX_STOPPED,
  PackageError = QX_PACKAGE_ERROR,
};

}  // namespace qx
