#pragma once
// The one error type of data loading: a broken data file stops start-up with a message that
// names the file and the field.

#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string field, const std::string& problem)
      : std::runtime_error(file + ": " + field + ": " + problem),
        file_(std::move(file)),
        field_(std::move(field)) {}
  const std::string& File() const { return file_; }
  const std::string& Field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

}  // namespace engine
