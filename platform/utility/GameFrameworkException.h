#pragma once
// The exception the service layer throws.
#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

class GameFrameworkException : public std::runtime_error {
 public:
  GameFrameworkException();
  explicit GameFrameworkException(const std::string& message);
  // Keeps the failure that caused this one.
  GameFrameworkException(const std::string& message, std::exception_ptr innerException);

  const std::exception_ptr& GetInnerException() const { return innerException; }

 private:
  std::exception_ptr innerException;
};

// The text of the exception being handled, for log lines (inside a catch block only).
std::string CurrentExceptionText();

}  // namespace platform
