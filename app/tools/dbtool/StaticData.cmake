# qor_dbtool, and the sample static data it turns into the run's resources.
add_executable(qor_dbtool ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(qor_dbtool PRIVATE gamedata)
qor_game_code(qor_dbtool)

set(QOR_STATIC_SQL ${PROJECT_SOURCE_DIR}/data/static_data.sql)
set(QOR_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/data/resources)
add_custom_command(
  OUTPUT ${QOR_RESOURCE_DIR}/qor.db ${QOR_RESOURCE_DIR}/qor_origin.db
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QOR_RESOURCE_DIR}
  COMMAND qor_dbtool ${QOR_RESOURCE_DIR}/qor.db ${QOR_STATIC_SQL}
  COMMAND qor_dbtool ${QOR_RESOURCE_DIR}/qor_origin.db ${QOR_STATIC_SQL}
  DEPENDS qor_dbtool ${QOR_STATIC_SQL}
  COMMENT "Writing the sample static data")
add_custom_target(qor_static_data ALL DEPENDS ${QOR_RESOURCE_DIR}/qor.db ${QOR_RESOURCE_DIR}/qor_origin.db)
add_dependencies(qor_client qor_static_data)
