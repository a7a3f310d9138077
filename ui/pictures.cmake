# The tile pictures and the program icon, carried inside the program and loaded by id.
add_library(plinkets_pictures STATIC
    ${CMAKE_CURRENT_LIST_DIR}/tilepictures.h
    ${CMAKE_CURRENT_LIST_DIR}/tilepictures.cpp)
target_include_directories(plinkets_pictures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(plinkets_pictures PUBLIC Qt6::Gui PRIVATE plinkets_warnings)

set(plinkets_picture_files plinkets.ico plinkets.png)
foreach(value RANGE 1 15)
    list(APPEND plinkets_picture_files tiles/tile${value}.dib)
endforeach()
list(TRANSFORM plinkets_picture_files PREPEND ${PROJECT_SOURCE_DIR}/res/)

# Inside the program they are :/plinkets/tiles/tile1.dib ... tile15.dib, :/plinkets/plinkets.ico
# and :/plinkets/plinkets.png.
qt_add_resources(plinkets_pictures plinkets_pictures_resources
    PREFIX /plinkets
    BASE ${PROJECT_SOURCE_DIR}/res
    FILES ${plinkets_picture_files})
