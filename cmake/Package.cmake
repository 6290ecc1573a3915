# The installed suite and its Debian package (./dev package).
#
# The programs find everything from their own folder, as in build/stage, so the installed tree
# keeps that shape: programs and plug-ins in lib/quillfen/, the shipped data in share/quillfen/
# with links back into lib/quillfen/ where the programs look for it. The programs are linked into
# bin/. Nothing in the installed tree is written at run time: user data lives under the XDG folders.
set(SUITE_PACKAGE quillfen)
set(SUITE_LIB_DIR lib/${SUITE_PACKAGE})
set(SUITE_SHARE_DIR share/${SUITE_PACKAGE})
set(SUITE_SHARED_DATA Data Icons Sound default_user_data deployment.ini)
set(SUITE_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)

foreach(program tidewell dayloom skylift quick_install regsvr)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${SUITE_LIB_DIR})
    endif()
endforeach()
install(PROGRAMS ${STAGE_DIR}/plugins_register.sh DESTINATION ${SUITE_LIB_DIR})
# Each plug-in's folder: info.ini, icons, its library, templates and default data.
install(DIRECTORY ${STAGE_DIR}/Plugins DESTINATION ${SUITE_LIB_DIR} USE_SOURCE_PERMISSIONS)
foreach(entry ${SUITE_SHARED_DATA})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/data/install/${entry})
        install(DIRECTORY ${STAGE_DIR}/${entry} DESTINATION ${SUITE_SHARE_DIR})
    else()
        install(FILES ${STAGE_DIR}/${entry} DESTINATION ${SUITE_SHARE_DIR})
    endif()
endforeach()
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    foreach(entry ${SUITE_SHARED_DATA})
        file(CREATE_LINK ../../${SUITE_SHARE_DIR}/\${entry} \"\${root}/${SUITE_LIB_DIR}/\${entry}\" SYMBOLIC)
    endforeach()
    file(MAKE_DIRECTORY \"\${root}/bin\")
    foreach(program tidewell dayloom skylift)
        file(CREATE_LINK ../${SUITE_LIB_DIR}/\${program} \"\${root}/bin/\${program}\" SYMBOLIC)
    endforeach()
")

# What the desktop needs: menu entries, software-centre data, the tank file type, icons.
configure_file(${SUITE_DESKTOP_DIR}/net.tidewell_aquarium.tidewell.metainfo.xml
    ${CMAKE_BINARY_DIR}/desktop/net.tidewell_aquarium.tidewell.metainfo.xml @ONLY)
configure_file(${SUITE_DESKTOP_DIR}/net.tidewell_aquarium.dayloom.metainfo.xml
    ${CMAKE_BINARY_DIR}/desktop/net.tidewell_aquarium.dayloom.metainfo.xml @ONLY)
install(FILES ${SUITE_DESKTOP_DIR}/net.tidewell_aquarium.tidewell.desktop
    ${SUITE_DESKTOP_DIR}/net.tidewell_aquarium.dayloom.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/net.tidewell_aquarium.tidewell.metainfo.xml
    ${CMAKE_BINARY_DIR}/desktop/net.tidewell_aquarium.dayloom.metainfo.xml DESTINATION share/metainfo)
install(FILES ${SUITE_DESKTOP_DIR}/x-tidewell.xml DESTINATION share/mime/packages RENAME tidewell.xml)
install(FILES ${SUITE_DESKTOP_DIR}/copyright DESTINATION share/doc/${SUITE_PACKAGE})

find_package(Qt6 REQUIRED COMPONENTS Svg)
add_executable(render_icons ${CMAKE_SOURCE_DIR}/data/tools/render_icons.cpp)
target_link_libraries(render_icons PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(render_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(SUITE_HICOLOR ${CMAKE_BINARY_DIR}/desktop/hicolor)
set(SUITE_ICONS
    "tidewell.svg apps net.tidewell_aquarium.tidewell"
    "dayloom.svg apps net.tidewell_aquarium.dayloom"
    "x-tidewell.svg mimetypes application-x-tidewell")
set(icon_outputs)
foreach(icon ${SUITE_ICONS})
    separate_arguments(parts UNIX_COMMAND "${icon}")
    list(GET parts 0 svg)
    list(GET parts 1 context)
    list(GET parts 2 name)
    set(stamp ${SUITE_HICOLOR}/scalable/${context}/${name}.svg)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:render_icons> ${SUITE_DESKTOP_DIR}/icons/${svg} ${SUITE_HICOLOR} ${context} ${name}
        DEPENDS render_icons ${SUITE_DESKTOP_DIR}/icons/${svg}
        COMMENT "Drawing the ${name} icon at every size")
    list(APPEND icon_outputs ${stamp})
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})
install(DIRECTORY ${SUITE_HICOLOR} DESTINATION share/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SUITE_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillfen team")
set(CPACK_PACKAGE_CONTACT "The Quillfen team <support@tidewell-aquarium.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "aquarium log (tidewell) and week planner (dayloom)")
set(CPACK_PACKAGE_DESCRIPTION "Tidewell keeps a log of aquariums: a tree of tanks, water-chemistry \
readings with charts, a notes journal, tasks, livestock and equipment, and a report web site \
that can be published by FTP or to cloud storage (with skylift). Dayloom is a week planner with \
day pages of to-do items, an agenda, note lists, costs and time tracking.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.tidewell-aquarium.net/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so the library scan cannot see them: the SVG and
# extra picture formats, the keyring client, the user's browser for links, and a font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-image-formats-plugins, libsecret-1-0, xdg-utils, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
