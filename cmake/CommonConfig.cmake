# Compiler settings shared by every target of the project.
add_library(lumivant_common INTERFACE)
target_compile_options(lumivant_common INTERFACE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Woverloaded-virtual
    -Wnon-virtual-dtor -Wpedantic -Wcast-qual)
if(LUMIVANT_WERROR)
    target_compile_options(lumivant_common INTERFACE -Werror)
endif()
# GCC 12 reports std::string inserts as overlapping copies at -O3 (GCC bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(lumivant_common INTERFACE -Wno-restrict)
endif()
target_compile_definitions(lumivant_common INTERFACE
    QT_NO_KEYWORDS
    LUMIVANT_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    LUMIVANT_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    LUMIVANT_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    LUMIVANT_VERSION_BUILD=${PROJECT_VERSION_TWEAK}
    LUMIVANT_VERSION_TEXT="${PROJECT_VERSION}")
if(LUMIVANT_SANITIZE)
    target_compile_options(lumivant_common INTERFACE
        -fsanitize=address,undefined,float-cast-overflow
        -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
    # GCC leaves float-cast-overflow out of "undefined"; a float from a huge double is named.
    target_link_options(lumivant_common INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
