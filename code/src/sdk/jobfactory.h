// Builds and runs the class-based jobs of QXDataPackageNew.
#pragma once

#include <memory>
#include <optional>

#include "job/packagejob.h"

namespace qx {

// Nothing for a type without a job class. Throws Json::Exception for a member that cannot be converted.
std::optional<PackageRequest> ReadPackageRequest(const Json::Value& request, PackageResultCallback callback);

// Null for a type without a job class.
std::unique_ptr<AbstractQXDataPackage> CreateDataPackage(const PackageRequest& request);

// Runs the steps up to the first that fails, and answers its code.
SdkResult RunPackageJob(const PackageRequest& request);
SdkResult RunJobSteps(AbstractQXDataPackage& job, int32_t package_type);

}  // namespace qx
