# The save archive document: the stored-record packer and the scene model's archive members.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ItemArchiveData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneModelArchive.cpp
)
