# Small UI components: pointer relays, safe-area adapters, toggles, effects.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventPermeate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UGUIAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerListeners.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIAdapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mirror.cpp
)
