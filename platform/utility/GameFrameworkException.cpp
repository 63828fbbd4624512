/*
 * Builds the framework's exception, optionally carrying its cause, and turns the exception being
 * handled into text.
 */
#include "platform/utility/GameFrameworkException.h"

namespace platform {

GameFrameworkException::GameFrameworkException() : std::runtime_error("Game framework exception.") {}

GameFrameworkException::GameFrameworkException(const std::string& message) : std::runtime_error(message) {}

GameFrameworkException::GameFrameworkException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), innerException(std::move(inner)) {}

std::string CurrentExceptionText() {
  try {
    // Rethrowing lets the handlers below sort the active exception by type; with none active this
    // ends in std::terminate.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace platform
