#!/usr/bin/env python3
"""Writes the object manager's installation files install/_OBJ/OBJ_OBJ.TXT and
install/_OBJ/OBJ_PRO.TXT from the property catalogue scripts/objetos.csv (a
CSV file with the columns object, property, type, decimals, format,
mandatory, negatives_allowed, row_pattern; lines starting with "#" are
comments).

    scripts/gen_objects.py [CATALOGUE.csv [OUTPUT_FOLDER [BOX_TABLES.md]]]

Run without arguments it reads scripts/objetos.csv and rewrites install/_OBJ
and the box tables of docs/boxes.md; the files it writes are the installed
ones byte for byte (a test checks it).

The catalogue gives each property's object, type and flags; this script adds
what the installation decides on its own: box numbers, codes, lengths and the
Spanish descriptions. The files are written in Windows-1252.

Numbering (see docs/objects-file.md):
  codes       object number * 1000 + position in the object (DECLARACION 1001...)
  boxes       DEC_300 1001..., DEC_310 2001..., DEC_331 3001..., DEC_390 4001...,
              DEC_391 5001... (model offset + form box), DECLARACION 6501...,
              DECLARANTE 6601... (renumbered to 501... and 601... in the
              barcode box table); INTERNET, OTROS and FACTURAS have no boxes.
"""

import csv
import os
import re
import sys

from models import MODEL_OFFSETS

OBJECTS = [
    ("DECLARACION", "Datos generales de la declaración"),
    ("DECLARANTE", "Datos del declarante"),
    ("DEC_300", "Liquidación de los modelos 300, 320 y 330"),
    ("DEC_310", "Liquidación del modelo 310, régimen simplificado"),
    ("DEC_331", "Liquidación del modelo 331"),
    ("DEC_390", "Resumen anual del modelo 390"),
    ("DEC_391", "Resumen anual del modelo 391, régimen simplificado"),
    ("INTERNET", "Datos de la presentación por internet"),
    ("OTROS", "Datos calculados para el código de barras y los impresos"),
    ("FACTURAS", "Series de facturas emitidas y recibidas"),
]

# First box number of each object that has boxes (the first property gets
# base + 1). Model objects sit at their model's offset; the shared objects sit
# in 6001-7000, which the barcode box table renumbers by taking 6000 off, and
# above every form box number a model object uses (at most 499 per model).
BOX_BASE = {
    **MODEL_OFFSETS,
    "DECLARACION": 6500,
    "DECLARANTE": 6600,
}
MODEL_FORM_BOXES = 499

# Field widths: the widest value the data file and the rules admit for the
# property, which the barcode record layouts take as their field widths (a
# test walks every field of them against it). Exact names first
# (object.property or property), then the row families, then a width by type.
#   - An amount is counted as the barcode record carries it: in hundredths,
#     with "-" first when negative. A box record gives 13 whole digits and 2
#     decimals ("-" and 12 whole digits when negative): 15. Model 391 refuses
#     an amount of 12 characters or more (message 182): 13, 14 with a sign.
#   - OTROS.PDF_RESULTADO: the result in hundredths, at most 12 characters
#     (message 176).
#   - The main activity's epigraph keeps the digits of its 10-character field
#     (a first digit 0 to 3, message 132): ACT_EPI 10, AP_EPIG 9.
#   - Model 310's epigraphs keep the digits of their 10-character fields: an
#     epigraph of zeros counts as none and is never measured, so it stays 10
#     long and its code 9. Rows 1 to 5 refuse an epigraph of more than six
#     digits (message 127), so their numeric codes have five digits; the
#     sixth row's epigraph has no such limit: its code has up to nine.
#   - Model 391 refuses a code of more than six digits (message 127): its
#     epigraphs have seven; its farming epigraphs keep the digits of their
#     10-character fields, and their numbers take 10 digits (a 32-bit number).
#   - Texts the program makes: the signature line (place, day, month and year
#     with a blank between them: 30 + 2 + 10 + 4 + 3), the address (street
#     type, "/" and street: 2 + 1 + 40), a stock's display text (an amount
#     of 13 whole digits, grouped, with its decimals), as the result of an
#     internet filing.
LENGTHS = {
    "DECLARACION.MODELO": 3, "DECLARACION.EJERCICIO": 4, "DECLARACION.PERIODO": 3,
    "DECLARACION.REF_DECL": 20, "DECLARACION.FIRMA_DIA": 2, "DECLARACION.FIRMA_MES": 10,
    "DECLARACION.FIRMA_ANO": 4, "DECLARACION.FIRMA_LOC": 30, "DECLARACION.FIRMA_FEC": 49,
    "DECLARACION.PER_DES": 40, "DECLARACION.VAR1_DES": 60, "DECLARACION.VAR2_DES": 60,
    "DECLARANTE.NIF": 9, "DECLARANTE.NOMBRE": 60, "DECLARANTE.PROVINCIA": 20,
    "DECLARANTE.ACT_EPI": 10, "DECLARANTE.ACT_DES": 40, "DECLARANTE.CODENT": 4,
    "DECLARANTE.CODSUC": 4, "DECLARANTE.DIGCON": 2, "DECLARANTE.NUMCTA": 10,
    "DECLARANTE.SIGLAS": 2, "DECLARANTE.VIA": 40, "DECLARANTE.TFNO": 15,
    "DECLARANTE.LETRA": 3, "DECLARANTE.PISO": 3, "DECLARANTE.MANO": 3,
    "DECLARANTE.DOMICILIO": 43, "DECLARANTE.ACT_CL": 1, "DECLARANTE.AP_EPIG": 9,
    "COD_VAR": 1, "COD_VAR1": 1, "COD_VAR2": 1,
    "DEC_310.EPIGRAFE_PDF_6": 9,
    "DEC_390.IA_EXIS_INI_STR": 20, "DEC_390.IA_EXIS_FIN_STR": 20,
    "INTERNET.XML_ELEM": 11, "INTERNET.XML_RDO_XML": 1, "INTERNET.XML_IMP_TOT": 20,
    "INTERNET.XML_FP_XML": 1, "INTERNET.TIPO_RESULTADO": 1, "INTERNET.RESULTADO": 20,
    "INTERNET.FORMA_PAGO": 60, "INTERNET.XML_MODELO": 3, "INTERNET.XML_EJERCICIO": 4,
    "INTERNET.XML_PERIODO": 40, "INTERNET.XML_NIF": 9, "INTERNET.XML_NOMBRE": 60,
    "INTERNET.XML_COD_PERIODO": 1, "INTERNET.XML_ORIGEN": 8, "INTERNET.NUM_LIST": 5,
    "INTERNET.RUTA_INT": 255, "INTERNET.XML_NOM_FIC_AJUSTADO": 50,
    "INTERNET.FECHA_INT": 10, "INTERNET.TAMANO_INT": 11, "INTERNET.NUM_DECL": 5,
    "OTROS.PDF_TIPO_ENTRADA": 1, "OTROS.PDF_TIPO_OPERACION": 1, "OTROS.PDF_FEC_INGRESO_8": 8,
    "OTROS.PDF_FEC_INGRESO_6": 6, "OTROS.PDF_RESULTADO": 12, "OTROS.PDF_CAJA": 8,
    "OTROS.PDF_EJERCICIO_GB": 2, "OTROS.PDF_PERIODO": 1, "OTROS.PDF_ORIGEN_PDF": 1,
    "OTROS.PDF_ORIGEN_GRAB": 1, "OTROS.PDF_FACTURAS": 1, "OTROS.PDF_DOMICILIACION": 1,
    "OTROS.PDF_FACTURAS_EMI": 390, "OTROS.PDF_FACTURAS_REC": 390, "OTROS.EJEMPLAR": 40,
    "OTROS.NO_ETIQUETA": 60, "OTROS.TIPO_DECL": 40, "OTROS.DECL_COMPL": 40,
    "OTROS.IMP_TELEFONO": 15, "OTROS.VERSION_ORIGEN": 11,
}
FAMILY_LENGTHS = {
    "DEC_310.EPIGRAFE_{n}": 10, "DEC_391.EPIGRAFE_{n}": 7, "ACTIVIDAD_{n}": 40,
    "EPI_SEC_{n}": 1, "DEC_310.EPI_COD_{n}": 9, "DEC_391.EPI_COD_{n}": 6,
    "DEC_310.EPIGRAFE_PDF_{n}": 5, "DEC_391.EPIGRAFE_PDF_{n}": 6,
    "EPI_ACT_{n}": 10, "EPI_ACT_PDF_{n}": 10, "PDF_BMP_{nn}": 255,
    "EMI_SERIE_{nn}": 8, "EMI_INICIO_{nn}": 9, "EMI_FIN_{nn}": 9,
    "REC_SERIE_{nn}": 8, "REC_INICIO_{nn}": 9, "REC_FIN_{nn}": 9,
}
TYPE_LENGTHS = {"CUR": 15, "LNG": 11, "BOO": 1, "STR": 40}


def amount_length(obj, money, negatives):
    """The width of an amount in hundredths with its sign (see above)."""
    if obj == "DEC_391" and money:
        return 14 if negatives else 13
    return TYPE_LENGTHS["CUR"]


DESCRIPTIONS = {
    # DECLARACION
    "DECLARACION.MODELO": "Modelo de la declaración",
    "DECLARACION.EJERCICIO": "Ejercicio",
    "DECLARACION.PERIODO": "Período",
    "DECLARACION.REF_DECL": "Referencia de la declaración",
    "DECLARACION.SOL_APLAZ": "Solicitud de aplazamiento o fraccionamiento",
    "DECLARACION.REC_DEUDA": "Reconocimiento de deuda",
    "DECLARACION.COMPLEM": "Declaración complementaria",
    "DECLARACION.TOT_CT": "Total cuota devengada",
    "DECLARACION.ID_TOT": "Total cuota deducible",
    "DECLARACION.EXPOR": "Exportaciones y operaciones asimiladas",
    "DECLARACION.ENT_INT": "Entregas intracomunitarias",
    "DECLARACION.OPER_SUJ": "Operaciones sujetas",
    "DECLARACION.OPER_NO_SUJ": "Operaciones no sujetas",
    "DECLARACION.RG_BI4": "Régimen general al 4 %: base imponible",
    "DECLARACION.RG_CT4": "Régimen general al 4 %: cuota",
    "DECLARACION.RG_BI7": "Régimen general al 7 %: base imponible",
    "DECLARACION.RG_CT7": "Régimen general al 7 %: cuota",
    "DECLARACION.RG_BI16": "Régimen general al 16 %: base imponible",
    "DECLARACION.RG_CT16": "Régimen general al 16 %: cuota",
    "DECLARACION.RG_BI": "Régimen general a otro tipo: base imponible",
    "DECLARACION.RG_CT": "Régimen general a otro tipo: cuota",
    "DECLARACION.RE_BI05": "Recargo de equivalencia al 0,5 %: base imponible",
    "DECLARACION.RE_CT05": "Recargo de equivalencia al 0,5 %: cuota",
    "DECLARACION.RE_BI1": "Recargo de equivalencia al 1 %: base imponible",
    "DECLARACION.RE_CT1": "Recargo de equivalencia al 1 %: cuota",
    "DECLARACION.RE_BI4": "Recargo de equivalencia al 4 %: base imponible",
    "DECLARACION.RE_CT4": "Recargo de equivalencia al 4 %: cuota",
    "DECLARACION.RE_BI175": "Recargo de equivalencia al 1,75 %: base imponible",
    "DECLARACION.RE_CT175": "Recargo de equivalencia al 1,75 %: cuota",
    "DECLARACION.AI_BI": "Adquisiciones intracomunitarias: base imponible",
    "DECLARACION.AI_CT": "Adquisiciones intracomunitarias: cuota",
    "DECLARACION.ID_OI": "IVA deducible en operaciones interiores",
    "DECLARACION.ID_IM": "IVA deducible en importaciones",
    "DECLARACION.ID_AI": "IVA deducible en adquisiciones intracomunitarias",
    "DECLARACION.ID_RE": "Compensaciones del régimen especial",
    "DECLARACION.ID_RI": "Regularización de inversiones",
    "DECLARACION.ID_DIF": "Diferencia entre cuota devengada y deducible",
    "DECLARACION.POR_TOL": "Porcentaje atribuible al territorio",
    "DECLARACION.CUOTA_TOL": "Cuota atribuible al territorio",
    "DECLARACION.CUOTA_COMP": "Cuotas a compensar de períodos anteriores",
    "DECLARACION.FIRMA_DIA": "Día de la firma",
    "DECLARACION.FIRMA_MES": "Mes de la firma",
    "DECLARACION.FIRMA_ANO": "Año de la firma",
    "DECLARACION.FIRMA_LOC": "Localidad de la firma",
    "DECLARACION.FIRMA_FEC": "Lugar y fecha de la firma",
    "DECLARACION.PER_DES": "Descripción del período",
    "DECLARACION.VAR1_DES": "Descripción del primer código variable",
    "DECLARACION.VAR2_DES": "Descripción del segundo código variable",
    "DECLARACION.ACTIVIDAD_{n}": "Actividad agrícola {n}: descripción",
    # DECLARANTE
    "DECLARANTE.NIF": "NIF del declarante",
    "DECLARANTE.NOMBRE": "Apellidos y nombre o razón social del declarante",
    "DECLARANTE.PROVINCIA": "Provincia del domicilio",
    "DECLARANTE.ACT_EPI": "Epígrafe de la actividad principal",
    "DECLARANTE.ACT_DES": "Descripción de la actividad principal",
    "DECLARANTE.CODENT": "Cuenta bancaria: código de la entidad",
    "DECLARANTE.CODSUC": "Cuenta bancaria: código de la sucursal",
    "DECLARANTE.DIGCON": "Cuenta bancaria: dígitos de control",
    "DECLARANTE.NUMCTA": "Cuenta bancaria: número de cuenta",
    "DECLARANTE.SIGLAS": "Siglas de la vía pública",
    "DECLARANTE.VIA": "Nombre de la vía pública",
    "DECLARANTE.TFNO": "Teléfono",
    "DECLARANTE.LETRA": "Domicilio: letra",
    "DECLARANTE.PISO": "Domicilio: piso",
    "DECLARANTE.MANO": "Domicilio: puerta",
    "DECLARANTE.DOMICILIO": "Domicilio",
    "DECLARANTE.ACT_CL": "Clase de la actividad principal",
    "DECLARANTE.AP_EPIG": "Código de la actividad principal",
    # Shared by the model objects
    "SIN_ACT": "Sin actividad",
    "COD_VAR": "Código variable",
    # DEC_300
    "DEC_300.RESULTADO": "Resultado de la liquidación",
    "DEC_300.INGRESAR": "Importe a ingresar",
    "DEC_300.TOTAL": "Total a ingresar",
    "DEC_300.COMPENSAR": "A compensar",
    "DEC_300.INT_DEM": "Intereses de demora",
    "DEC_300.VAR_VAL": "Importe del código variable",
    # DEC_310 and DEC_391 rows
    "EPIGRAFE_{n}": "Actividad {n} en régimen simplificado: epígrafe",
    "MODULO_{m}_{n}": "Actividad {n}: módulo {m}",
    "IND_CORR_{n}": "Actividad {n}: índice corrector",
    "EPI_SEC_{n}": "Actividad {n}: sección del epígrafe",
    "EPI_COD_{n}": "Actividad {n}: código del epígrafe",
    "EPIGRAFE_PDF_{n}": "Actividad {n}: código numérico del epígrafe",
    "IND_CUOTA_{n}": "Actividad agrícola {n}: índice de cuota",
    # DEC_310
    "DEC_310.PORCEN_EPI_{n}": "Actividad {n}: porcentaje",
    "DEC_310.INGR_EPI_{n}": "Actividad {n}: ingreso a cuenta",
    "DEC_310.IMP_TRIM_COM": "Actividad 6: importe del trimestre",
    "DEC_310.INGR_TRIM_{n}": "Actividad agrícola {n}: ingresos del trimestre",
    "DEC_310.PORCEN_ACT_{n}": "Actividad agrícola {n}: porcentaje",
    "DEC_310.INGR_ACT_{n}": "Actividad agrícola {n}: ingreso a cuenta",
    "DEC_310.TOT_INGR_CTA": "Total ingresos a cuenta",
    "DEC_310.TOT_IVA_DEV_SIMP": "Total IVA devengado en régimen simplificado",
    "DEC_310.ADQ_INTR_BIENES": "Adquisiciones intracomunitarias de bienes",
    "DEC_310.TRANS_ACT_FIJOS": "Transmisiones de activos fijos",
    "DEC_310.IVA_DEV_SUJ_PAS": "IVA devengado por inversión del sujeto pasivo",
    "DEC_310.IVA_DEDUCIBLE": "IVA deducible",
    "DEC_310.RES_REG_SIMPL": "Resultado del régimen simplificado",
    "DEC_310.BASE_IMP": "Arrendamiento de locales: base imponible",
    "DEC_310.TIPO": "Arrendamiento de locales: tipo",
    "DEC_310.CUOTA_IVA_DEV": "Arrendamiento de locales: cuota de IVA devengada",
    "DEC_310.CUOTA_IVA_DEDU": "Arrendamiento de locales: cuota de IVA deducible",
    "DEC_310.CUOTA_RES_REG_GEN": "Resultado del régimen general",
    "DEC_310.RES_COMPENSAR": "Resultado a compensar",
    "DEC_310.RES_INGRESAR": "Resultado a ingresar",
    "DEC_310.CUOTA_COMPENSAR": "Cuotas a compensar de períodos anteriores",
    "DEC_310.TOTAL_DEUDA": "Total deuda tributaria",
    "DEC_310.ENTREGAS_INTRA": "Entregas intracomunitarias",
    "DEC_310.INT_DEMORA_1": "Intereses de demora",
    "DEC_310.INT_DEMORA_2": "Importe del código variable",
    # DEC_331
    "DEC_331.DEV_ANT": "Devolución solicitada en un período anterior",
    "DEC_331.TOT_TOL": "Total atribuible al territorio",
    "DEC_331.MAX_DEV": "Importe máximo a devolver",
    "DEC_331.RES_DIF": "Resultado de la diferencia",
    "DEC_331.DEV_TOL": "Devolución atribuible al territorio",
    "DEC_331.RES_DEV": "Importe a devolver",
    "DEC_331.COD_VAR1": "Primer código variable",
    "DEC_331.COD_VAR2": "Segundo código variable",
    "DEC_331.VAR1_VAL": "Importe del primer código variable",
    "DEC_331.VAR2_VAL": "Importe del segundo código variable",
    "DEC_331.RES_COMP": "Importe a compensar",
    # DEC_390
    "DEC_390.OE_TOT": "Volumen de operaciones en régimen general",
    "DEC_390.OE_RE_AGR": "Operaciones en régimen especial de agricultura, ganadería y pesca",
    "DEC_390.OE_RE_EQ": "Operaciones en régimen especial de recargo de equivalencia",
    "DEC_390.OE_SB_EX": "Operaciones exentas",
    "DEC_390.OE_SB_PER": "Operaciones en otros regímenes especiales",
    "DEC_390.OE_SB_IMP": "Entregas de bienes de inversión",
    "DEC_390.OE_SB_FIN": "Operaciones financieras",
    "DEC_390.IA_EXIS_INI": "Existencias iniciales",
    "DEC_390.IA_EXIS_FIN": "Existencias finales",
    "DEC_390.IA_BC_BI4": "Bienes corrientes al 4 %: base imponible",
    "DEC_390.IA_GS_TOT": "Gastos: total",
    "DEC_390.IA_BI_TOT": "Bienes de inversión: total",
    "DEC_390.IA_EXIS_INI_STR": "Existencias iniciales (texto impreso)",
    "DEC_390.IA_EXIS_FIN_STR": "Existencias finales (texto impreso)",
    "DEC_390.RES": "Resultado de la liquidación",
    "DEC_390.INTDEM": "Intereses de demora",
    "DEC_390.VAR_VAL": "Importe del código variable",
    "DEC_390.POR_TOLM": "Porcentaje atribuible al territorio",
    "DEC_390.CTA_TOLM": "Cuota atribuible al territorio",
    "DEC_390.CTA_COMP": "Cuotas compensadas",
    "DEC_390.CTA_DIF": "Diferencia de cuotas",
    "DEC_390.A_ING": "A ingresar",
    "DEC_390.TOT_DT": "Total deuda tributaria",
    "DEC_390.POR_ALAV": "Porcentaje de participación ALAV",
    "DEC_390.POR_GIP": "Porcentaje de participación GIP",
    "DEC_390.POR_RES": "Porcentaje de participación del resto",
    "DEC_390.A_COMP": "A compensar",
    "DEC_390.A_DEV": "A devolver",
    # DEC_391
    "DEC_391.CUOTA_DEVENG_RS_{n}": "Actividad {n}: cuota devengada",
    "DEC_391.CUOTA_SOPORT_RS_{n}": "Actividad {n}: cuota soportada",
    "DEC_391.PORCENT_CUOTA_MIN_1": "Actividad 1: porcentaje de cuota mínima",
    "DEC_391.VOL_INGR_ACT_{n}": "Actividad agrícola {n}: volumen de ingresos",
    "DEC_391.CUOTA_DEVENG_AG_{n}": "Actividad agrícola {n}: cuota devengada",
    "DEC_391.CUOTA_SOPORT_AG_{n}": "Actividad agrícola {n}: cuota soportada",
    "DEC_391.CUOTA_AGF_REG_SIMPL_{n}": "Actividad agrícola {n}: cuota en régimen simplificado",
    "DEC_391.EPI_ACT_{n}": "Actividad agrícola {n}: epígrafe",
    "DEC_391.EPI_ACT_PDF_{n}": "Actividad agrícola {n}: código numérico del epígrafe",
    "DEC_391.RESULTADO": "Resultado de la liquidación",
    "DEC_391.INTERESES_DEMORA_1": "Intereses de demora",
    "DEC_391.INTERESES_DEMORA_2": "Importe del código variable",
    "DEC_391.CUOTA_IVA_DEVENGADO": "Cuota de IVA devengado",
    "DEC_391.IVA_DED_OPER_INT": "IVA deducible en operaciones interiores",
    "DEC_391.IVA_DED_IMPORT": "IVA deducible en importaciones",
    "DEC_391.IVA_DED_ADQ_INTR": "IVA deducible en adquisiciones intracomunitarias",
    "DEC_391.REGUL_BIENES_INV": "Regularización de bienes de inversión",
    "DEC_391.ENTREGAS_INTRACOM": "Entregas intracomunitarias",
    "DEC_391.ADQ_IMP_ACT_FIJOS": "Adquisiciones e importaciones de activos fijos",
    "DEC_391.REG_BIENES_INV": "Importe de bienes de inversión",
    "DEC_391.A_COMPENSAR": "A compensar",
    "DEC_391.TOTAL_DEUDA_TRIBUTARIA": "Total deuda tributaria",
    "DEC_391.A_DEVOLVER": "A devolver",
    # INTERNET
    "INTERNET.XML_ELEM": "Domicilio: letra, piso y puerta",
    "INTERNET.XML_RDO_XML": "Código del tipo de resultado",
    "INTERNET.XML_IMP_TOT": "Importe del resultado de la presentación",
    "INTERNET.XML_FP_XML": "Código de la forma de pago",
    "INTERNET.TIPO_RESULTADO": "Tipo de resultado",
    "INTERNET.RESULTADO": "Importe del resultado",
    "INTERNET.FORMA_PAGO": "Forma de pago",
    "INTERNET.XML_MODELO": "Modelo",
    "INTERNET.XML_EJERCICIO": "Ejercicio",
    "INTERNET.XML_PERIODO": "Descripción del período",
    "INTERNET.XML_NIF": "NIF del declarante",
    "INTERNET.XML_NOMBRE": "Apellidos y nombre o razón social del declarante",
    "INTERNET.XML_COD_PERIODO": "Código del período",
    "INTERNET.XML_ORIGEN": "Código de origen",
    "INTERNET.NUM_LIST": "Número de orden en el listado",
    "INTERNET.RUTA_INT": "Ruta del fichero de presentación",
    "INTERNET.XML_NOM_FIC_AJUSTADO": "Ruta abreviada del fichero de presentación",
    "INTERNET.FECHA_INT": "Fecha del fichero de presentación",
    "INTERNET.TAMANO_INT": "Tamaño del fichero de presentación",
    "INTERNET.NUM_DECL": "Número de declaraciones presentadas",
    # OTROS
    "OTROS.PDF_TIPO_ENTRADA": "Tipo de entrada",
    "OTROS.PDF_TIPO_OPERACION": "Tipo de operación",
    "OTROS.PDF_FEC_INGRESO_8": "Fecha de ingreso (AAAAMMDD)",
    "OTROS.PDF_FEC_INGRESO_6": "Fecha de ingreso (AAMMDD)",
    "OTROS.PDF_RESULTADO": "Resultado en céntimos",
    "OTROS.PDF_CAJA": "Caja",
    "OTROS.PDF_EJERCICIO_GB": "Ejercicio con dos cifras",
    "OTROS.PDF_PERIODO": "Período",
    "OTROS.PDF_ORIGEN_PDF": "Origen de los datos",
    "OTROS.PDF_ORIGEN_GRAB": "Origen de la grabación",
    "OTROS.PDF_FACTURAS": "Indicador de facturas",
    "OTROS.PDF_DOMICILIACION": "Indicador de domiciliación",
    "OTROS.PDF_FACTURAS_EMI": "Tabla de facturas emitidas",
    "OTROS.PDF_FACTURAS_REC": "Tabla de facturas recibidas",
    "OTROS.PDF_BMP_{nn}": "Imagen {nn} del código de barras",
    "OTROS.EJEMPLAR": "Ejemplar",
    "OTROS.NO_ETIQUETA": "Texto en lugar de la etiqueta",
    "OTROS.TIPO_DECL": "Tipo de declaración",
    "OTROS.DECL_COMPL": "Indicación de declaración complementaria",
    "OTROS.IMP_TELEFONO": "Teléfono impreso",
    "OTROS.VERSION_ORIGEN": "Versión de origen",
    # FACTURAS
    "FACTURAS.EMI_SERIE_{nn}": "Facturas emitidas, fila {nn}: serie",
    "FACTURAS.EMI_INICIO_{nn}": "Facturas emitidas, fila {nn}: primer número",
    "FACTURAS.EMI_FIN_{nn}": "Facturas emitidas, fila {nn}: último número",
    "FACTURAS.REC_SERIE_{nn}": "Facturas recibidas, fila {nn}: serie",
    "FACTURAS.REC_INICIO_{nn}": "Facturas recibidas, fila {nn}: primer número",
    "FACTURAS.REC_FIN_{nn}": "Facturas recibidas, fila {nn}: último número",
}


def fail(message):
    sys.exit("gen_objects.py: " + message)


def row_values(pattern, name):
    """The placeholders of a row family filled in from a concrete name."""
    regex = "^" + re.sub(r"\\\{(\w+)\\\}", r"(?P<\1>\\d+)", re.escape(pattern)) + "$"
    match = re.match(regex, name)
    if not match:
        fail(f"{name} does not match its row family {pattern}")
    return match.groupdict()


def lookup(table, obj, name, pattern):
    """The entry for object.name, name, object.family or family."""
    for key in (f"{obj}.{name}", name):
        if key in table:
            return table[key], {}
    if pattern:
        for key in (f"{obj}.{pattern}", pattern):
            if key in table:
                return table[key], row_values(pattern, name)
    return None, {}


def flag(value, yes):
    return "S" if value in yes else "N"


def main():
    if len(sys.argv) > 4:
        fail("usage: gen_objects.py [CATALOGUE.csv [OUTPUT_FOLDER [BOX_TABLES.md]]]")
    here = os.path.dirname(os.path.abspath(__file__))
    catalogue = sys.argv[1] if len(sys.argv) >= 2 else os.path.join(here, "objetos.csv")
    out = sys.argv[2] if len(sys.argv) >= 3 else os.path.join(here, "..", "install", "_OBJ")
    boxes = sys.argv[3] if len(sys.argv) == 4 else (
        os.path.join(here, "..", "docs", "boxes.md") if len(sys.argv) < 3 else None)
    with open(catalogue, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(line for line in f if not line.startswith("#")))

    order = [name for name, _ in OBJECTS]
    by_object = {name: [] for name in order}
    for row in rows:
        if row["object"] not in by_object:
            fail(f"unknown object {row['object']}")
        by_object[row["object"]].append(row)

    lines = []
    for number, obj in enumerate(order, start=1):
        props = by_object[obj]
        if obj in BOX_BASE and obj.startswith("DEC_") and len(props) > MODEL_FORM_BOXES:
            fail(f"{obj} has more properties than form boxes")
        for position, row in enumerate(props, start=1):
            name, kind, pattern = row["property"], row["type"], row["row_pattern"]
            money = row["format"] == "IMPORTE"
            decimals = row["decimals"] if kind == "CUR" else ""
            if kind == "CUR" and not decimals:
                fail(f"{obj}.{name} has no decimals")
            box = BOX_BASE[obj] + position if obj in BOX_BASE else 0
            code = number * 1000 + position
            length, _ = lookup(LENGTHS, obj, name, None)
            if length is None:
                length, _ = lookup(FAMILY_LENGTHS, obj, name, pattern)
            if length is None:
                length = (amount_length(obj, money, row["negatives_allowed"] in ("Y!", "Y?")) if kind == "CUR"
                          else TYPE_LENGTHS[kind])
            text, values = lookup(DESCRIPTIONS, obj, name, pattern)
            if text is None:
                fail(f"no description for {obj}.{name}")
            if values:
                values = {k: (v if k == "nn" else str(int(v))) for k, v in values.items()}
                text = text.format(**values)
            lines.append("|".join([
                obj, name, kind, decimals, "IMPORTE" if money else "",
                flag(row["mandatory"], ("Y", "Y?")), flag(row["negatives_allowed"], ("Y!", "Y?")),
                str(box) if box else "", str(code), str(length), text]))

    header_obj = [
        "; Objects of the object manager: OBJETO|DESCRIPCION",
        "; Written by scripts/gen_objects.py; change the script and run it again.",
    ]
    header_pro = [
        "; Properties of the object manager, in the order ObtenerPropiedades lists them:",
        "; OBJETO|PROPIEDAD|TIPO|DECIMALES|FORMATO|OBLIGATORIO|NEGATIVOS|PARTIDA|CODIGO|LONGITUD|DESCRIPCION",
        "; Written by scripts/gen_objects.py; change the script and run it again.",
    ]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "OBJ_OBJ.TXT"), header_obj + [f"{n}|{d}" for n, d in OBJECTS])
    write(os.path.join(out, "OBJ_PRO.TXT"), header_pro + lines)
    if boxes:
        write_box_tables(boxes, lines)


# The models of each model object and the offset of its box numbers.
MODEL_OBJECTS = [
    ("DEC_300", "300, 320 and 330"),
    ("DEC_310", "310"),
    ("DEC_331", "331"),
    ("DEC_390", "390"),
    ("DEC_391", "391"),
]
SHARED_BOX_OBJECTS = ["DECLARACION", "DECLARANTE"]


def write_box_tables(path, lines):
    """docs/boxes.md: every box a P00 record may name, model by model."""
    props = [line.split("|") for line in lines]

    def table(obj, offset):
        rows = ["| box | property | amount | may be negative | description |",
                "|---|---|---|---|---|"]
        for p in props:
            if p[0] != obj or not p[7]:
                continue
            amount = "yes" if p[2] == "CUR" else "no (" + TYPE_NAMES[p[2]] + ")"
            negative = "yes" if p[2] == "CUR" and p[6] == "S" else "no"
            rows.append(f"| {int(p[7]) - offset} | `{obj}.{p[1]}` | {amount} | {negative} | {p[10]} |")
        return rows

    out = [
        "# Boxes of the data file, model by model",
        "",
        "Written by `scripts/gen_objects.py` from `scripts/objetos.csv`, with the",
        "object definitions of `install/_OBJ`; change the catalogue or the script and",
        "run it again rather than editing this file.",
        "",
        "A `P00` record of the data file names a box by number and gives an amount",
        "(see [data-file.md](data-file.md)). A return may name the boxes of its own",
        "model, as the form numbers them (the object definitions hold them with the",
        "model's offset), and the boxes of the values all models share, as they stand.",
        "",
        "- Only a box whose property is an amount (\"amount\" yes) takes a `P00`",
        "  record. A `P00` record on any other box, or on a box of another model, is",
        "  refused: the error file gets a \"050\" entry naming the box, nothing is",
        "  stored and the return fails.",
        "- An amount may carry a `-` only where \"may be negative\" says yes; a negative",
        "  amount elsewhere is a finding of the return's checks.",
        "- A box number that no table below holds stops the return with a message box.",
        "",
    ]
    for obj, models in MODEL_OBJECTS:
        out += [f"## Models {models} (`{obj}`, offset {BOX_BASE[obj]})" if "," in models
                else f"## Model {models} (`{obj}`, offset {BOX_BASE[obj]})", ""]
        out += table(obj, BOX_BASE[obj]) + [""]
    out += ["## Every model: the shared values", "",
            "These boxes are written with the number as it stands, in a return of any model.", ""]
    for obj in SHARED_BOX_OBJECTS:
        out += [f"### `{obj}`", ""] + table(obj, 0) + [""]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out).rstrip("\n") + "\n")


TYPE_NAMES = {"STR": "text", "LNG": "whole number", "INT": "whole number", "BOO": "flag",
              "DAT": "date", "CUR": "amount", "DBL": "number"}


def write(path, lines):
    with open(path, "w", encoding="cp1252", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
