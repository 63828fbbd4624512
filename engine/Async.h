#pragma once
// An asynchronous request (asset load, HTTP request) that a routine can wait for.
#include <memory>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  // True once the result is available on the game thread.
  virtual bool IsDone() const = 0;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
