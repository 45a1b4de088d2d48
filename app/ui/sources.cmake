# Small UI components: pointer relays, safe-area adapters, toggles, effects.
list(APPEND ZEMORA_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventPermeate.cpp
)
