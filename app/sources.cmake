# Sources of the app shell and UI framework, part of the system library.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/framework/DelayCallMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework/EventCenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework/LazySingleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework/Timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/framework/VectorJsonConverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup/BundleDecryption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup/SystemTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup/ZEMORA_LoadingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup/ZEMORA_Main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup/ZEMORA_MainView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup/ZEMORA_UIRoots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage/LocalData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage/LocalizedTerms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage/PrefsCipher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage/PrefsStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/UICamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_GGRoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_GGView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_PrefabBinder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views/ZEMORA_ToastView.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/images/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/guides/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ui/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/align/sources.cmake)

# The bundle cipher is its own small library: the packer in tools/ links it
# too, so that packing and loading share one key derivation.
add_library(zemora_bundle_crypto STATIC ${CMAKE_CURRENT_LIST_DIR}/startup/BundleCrypto.cpp)
target_include_directories(zemora_bundle_crypto PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zemora_bundle_crypto PUBLIC OpenSSL::Crypto)
list(APPEND ZEMORA_SYSTEM_LIBS zemora_bundle_crypto)
# The settings cipher (PrefsCipher) calls OpenSSL's EVP directly.
list(APPEND ZEMORA_SYSTEM_LIBS OpenSSL::Crypto)
