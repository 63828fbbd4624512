# The screens: the view base, the splash, the loading curtain, the game overlay and the
# message box.
target_sources(scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/views/BaseView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/GameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/LoadingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/MessageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/SplashView.cpp
)
