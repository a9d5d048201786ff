# Run by CPack once it has installed the package's tree, before packing it:
# puts the compressed Debian changelog beside the other documents.
set(docdir "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TAVLO_DOCDIR}")
file(MAKE_DIRECTORY "${docdir}")
execute_process(COMMAND gzip -9nc "${CPACK_TAVLO_CHANGELOG}"
                OUTPUT_FILE "${docdir}/changelog.Debian.gz"
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not compress ${CPACK_TAVLO_CHANGELOG}")
endif()
