// Package type 28 through QXDataPackageNew: the photos that the host has exported, each with its albums.
#pragma once

#include "media/mediajob.h"
#include "media/photos/qxphotostorage.h"

namespace qx {

class IosQxPhotoQXDataPackage final : public media::MediaJob {
 public:
  explicit IosQxPhotoQXDataPackage(PackageRequest request);

  SdkResult AnalyseDatabase() override;
  SdkResult OutPut() override;

 private:
  media::IosQxPhotoDataStorage storage_;
};

}  // namespace qx
