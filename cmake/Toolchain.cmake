set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Designated initialisers leave fields at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

if(TILEBANG_SANITIZERS)
    add_compile_options(-fsanitize=${TILEBANG_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TILEBANG_SANITIZERS})
endif()

# GCC warns that TSan does not model Asio's fences. Asio's queues have locks too, which TSan does see.
if(TILEBANG_SANITIZERS STREQUAL "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-tsan)
endif()

# In a unity build GCC takes each source for a header, and objects to its anonymous namespace.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()

# Both only make builds faster.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# tilebang_library(<name> [PUBLIC <targets>...] [PRIVATE <targets>...])
# Builds every source below the calling folder, but for a main.cpp, as tilebang_<name>.
function(tilebang_library name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(tilebang_${name} STATIC ${sources})

    # Our files are small and their headers are not, so the release build compiles each folder as one unit.
    set_target_properties(tilebang_${name} PROPERTIES UNITY_BUILD_MODE GROUP)
    foreach(source IN LISTS sources)
        cmake_path(GET source PARENT_PATH folder)
        cmake_path(GET folder FILENAME group)
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()

    target_include_directories(tilebang_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tilebang_${name} ${ARGN})
endfunction()
