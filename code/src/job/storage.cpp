#include "job/storage.h"

namespace qx {

std::optional<std::string> NumberedFiles::Write(const std::function<std::string()>& make_text,
                                                Attempt attempt, SourceLine where) {
  // A try follows every record. One that fails to open is cheap; one that fails on a full disk has first
  // turned all the pending records into text, and is not worth making again before the end.
  if (is_disk_failing_ && attempt == Attempt::MayRetry) return std::nullopt;
  OutputFolder::Written file =
      output_.Write(prefix_ + std::to_string(next_number_) + ".json", FileMode::WriteText, make_text,
                    OutputFolder::Join::AsFileSystem);
  is_disk_failing_ = file.error && file.failed_stage != WriteStage::Open;
  // After a last try the number moves on in any case, so that one blocked name does not cost the next file.
  if (!file.error || attempt == Attempt::Last) ++next_number_;
  if (!file.error) return std::move(file.path);

  LogIn(LogLevel::Warning, step_, {"Open file {%s} failed, error message:{%s}", where}, file.path,
        file.error.message());
  if (attempt == Attempt::Last) output_.NoteLostRecords();
  return std::nullopt;
}

}  // namespace qx
